// SPDX-License-Identifier: MIT
// Kivra Tools.
#include "platform/program.h"
#include "windows/toolswindow.h"

int main(int argc, char* argv[])
{
    return kivra::runProgram<kivra::ToolsWindow>(argc, argv, KIVRA_DESKTOP_ID, kivra::Instances::One);
}
