// SPDX-License-Identifier: MIT
// Kivra Tools.
#include "program.h"
#include "toolswindow.h"

int main(int argc, char* argv[])
{
    return kivra::runProgram<kivra::ToolsWindow>(argc, argv, KIVRA_DESKTOP_ID);
}
