// SPDX-License-Identifier: MIT
// Kivra Number Checker.
#include "platform/program.h"
#include "windows/checkerwindow.h"

int main(int argc, char* argv[])
{
    return kivra::runProgram<kivra::CheckerWindow>(argc, argv, KIVRA_DESKTOP_ID);
}
