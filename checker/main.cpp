// SPDX-License-Identifier: MIT
// Kivra Number Checker.
#include "checkerwindow.h"
#include "program.h"

int main(int argc, char* argv[])
{
    return kivra::runProgram<kivra::CheckerWindow>(argc, argv, KIVRA_DESKTOP_ID);
}
