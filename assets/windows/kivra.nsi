; SPDX-License-Identifier: MIT
; The Windows setup program of both Kivra programs, for makensis:
;   makensis -DVERSION=<x.y.z> -DBUNDLE=<bundle folder> -DASSETS=<assets folder> -DSIZE_KB=<n>
;            -DOUTFILE=<setup.exe> "-X!include <files.nsh>" kivra.nsi
; The included file's two macros name the bundle's files one by one, for the install
; and the uninstall sections (scripts/package-windows.sh writes it): the uninstaller
; removes exactly what the setup put there, and the folder only if nothing else is left.
; A 64-bit setup for 64-bit programs: it runs wherever they do.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "x64.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Kivra"
!define PUBLISHER "The Kivra developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kivra"
!define START_MENU "$SMPROGRAMS\Kivra"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Kivra"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "MIT licence"

!define MUI_ICON "${ASSETS}/pictures/emblem.ico"
!define MUI_UNICON "${ASSETS}/pictures/emblem.ico"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${BUNDLE}\licences\Kivra.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Kivra Tools.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "Kivra needs 64-bit Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "Kivra" main
    SectionIn RO
    SetShellVarContext all
    !insertmacro KIVRA_INSTALL_FILES
    WriteUninstaller "$INSTDIR\Uninstall Kivra.exe"

    CreateDirectory "${START_MENU}"
    CreateShortcut "${START_MENU}\Kivra Tools.lnk" "$INSTDIR\Kivra Tools.exe"
    CreateShortcut "${START_MENU}\Kivra Number Checker.lnk" "$INSTDIR\Kivra Number Checker.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Kivra Tools.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall Kivra.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall Kivra.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "${START_MENU}\Kivra Tools.lnk"
    Delete "${START_MENU}\Kivra Number Checker.lnk"
    RMDir "${START_MENU}"
    !insertmacro KIVRA_UNINSTALL_FILES
    Delete "$INSTDIR\Uninstall Kivra.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
