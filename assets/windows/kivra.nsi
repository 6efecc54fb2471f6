; SPDX-License-Identifier: MIT
; The Windows setup program of both Kivra programs, for makensis:
;   makensis -DVERSION=<x.y.z> -DBUNDLE=<bundle folder> -DASSETS=<assets folder> -DSIZE_KB=<n>
;            -DOUTFILE=<setup.exe> "-X!include <files.nsh>" kivra.nsi
; The included file's macros name the bundle's files one by one, for the install and
; the uninstall sections (scripts/package-windows.sh writes it): the uninstaller
; removes exactly what the setup put there, and the folder only if nothing else is left.
; Neither touches a file while a Kivra program runs, and an uninstall that could not
; remove every file keeps the uninstaller, its entry and the shortcuts, and says so.
; A 64-bit setup for 64-bit programs: it runs wherever they do.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "x64.nsh"
!include "LogicLib.nsh"
!include "WordFunc.nsh"

!define PRODUCT "Kivra"
!define PUBLISHER "The Kivra developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kivra"
!define START_MENU "$SMPROGRAMS\Kivra"
; Held by a running Kivra Tools, wherever it was started from (its one-instance mutex).
!define TOOLS_MUTEX "Local\org.example.kivra.tools.instance"

Var Welcome ; the welcome page's text: a new install, or an update of the one there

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
!define MUI_WELCOMEPAGE_TEXT "$Welcome"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${BUNDLE}\licences\Kivra.txt"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CloseRunningKivra
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Kivra Tools.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run Kivra Tools"
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE un.CloseRunningKivra
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Adds the program to $R0's list when the file cannot be opened for writing: a
; running program holds its own file.
!macro KIVRA_IF_IN_USE FILE PROGRAM
    ${If} ${FileExists} "${FILE}"
        System::Call 'kernel32::CreateFileW(w "${FILE}", i 0x40000000, i 0, p 0, i 3, i 0, p 0) p .r1'
        ${If} $1 P= -1
            StrCpy $R0 "$R0$\r$\n    ${PROGRAM}"
        ${Else}
            System::Call 'kernel32::CloseHandle(p r1)'
        ${EndIf}
    ${EndIf}
!macroend

; Until no Kivra program runs: the setup and the uninstaller replace or remove the
; programs' files, which a running program holds. Cancel leaves everything as it was.
!macro KIVRA_CLOSE_RUNNING UN
Function ${UN}CloseRunningKivra
    look:
    StrCpy $R0 ""
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${TOOLS_MUTEX}") p .r1'
    ${If} $1 P<> 0
        System::Call 'kernel32::CloseHandle(p r1)'
        StrCpy $R0 "$\r$\n    Kivra Tools"
    ${Else}
        !insertmacro KIVRA_IF_IN_USE "$INSTDIR\Kivra Tools.exe" "Kivra Tools"
    ${EndIf}
    !insertmacro KIVRA_IF_IN_USE "$INSTDIR\Kivra Number Checker.exe" "Kivra Number Checker"
    ${If} $R0 != ""
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Kivra is running:$R0$\r$\n$\r$\nClose it, then choose Retry. Cancel leaves Kivra as it is." /SD IDCANCEL IDRETRY look
        SetErrorLevel 2
        Quit
    ${EndIf}
FunctionEnd
!macroend
!insertmacro KIVRA_CLOSE_RUNNING ""
!insertmacro KIVRA_CLOSE_RUNNING "un."

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "Kivra needs 64-bit Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    StrCpy $Welcome "Setup installs Kivra ${VERSION}: Kivra Tools and Kivra Number Checker.$\r$\n$\r$\nClick Next to continue."
    ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ReadRegStr $R1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R0 != ""
        ${VersionCompare} "$R0" "${VERSION}" $R2
        ${If} $R2 != 1 ; the same version or an older one
            StrCpy $Welcome "Kivra $R0 is installed in $R1.$\r$\n$\r$\nSetup updates it to Kivra ${VERSION}: Kivra Tools and Kivra Number Checker.$\r$\n$\r$\nClick Next to continue."
        ${EndIf}
    ${EndIf}
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "Kivra" main
    SectionIn RO
    SetShellVarContext all
    Call CloseRunningKivra
    !insertmacro KIVRA_INSTALL_FILES
    WriteUninstaller "$INSTDIR\Uninstall Kivra.exe"

    ; The shortcuts, and the program the finish page runs, start in the install folder.
    SetOutPath "$INSTDIR"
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

; Removes one file of the install folder; one that stays is added to $R9's list.
!macro KIVRA_REMOVE FILE
    Delete "$INSTDIR\${FILE}"
    ${If} ${FileExists} "$INSTDIR\${FILE}"
        StrCpy $R9 "$R9$\r$\n    ${FILE}"
    ${EndIf}
!macroend

Section "Uninstall"
    SetShellVarContext all
    Call un.CloseRunningKivra
    StrCpy $R9 ""
    !insertmacro KIVRA_UNINSTALL_FILES
    ${If} $R9 != ""
        MessageBox MB_ICONSTOP "These files could not be removed from $INSTDIR:$R9$\r$\n$\r$\nKivra stays installed. Close what uses them and uninstall Kivra again." /SD IDOK
        Abort "Kivra stays installed: some of its files could not be removed."
    ${EndIf}
    !insertmacro KIVRA_UNINSTALL_FOLDERS
    Delete "${START_MENU}\Kivra Tools.lnk"
    Delete "${START_MENU}\Kivra Number Checker.lnk"
    RMDir "${START_MENU}"
    Delete "$INSTDIR\Uninstall Kivra.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
