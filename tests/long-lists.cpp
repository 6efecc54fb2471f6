// SPDX-License-Identifier: MIT
// Kivra Tools started with long lists, as a player who keeps many tickets has them:
// COUNT tickets in "Your numbers" and RESULTS winning lines (COUNT unless told), to
// time what a screen reader makes of them (tests/orca.sh, bench/orca-timings.sh).
//   long_lists COUNT [RESULTS]
#include "platform/program.h"
#include "widgets/listbox.h"
#include "windowcontrols.h"
#include "windows/toolswindow.h"

#include <cstdlib>
#include <string>

int main(int argc, char* argv[])
{
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    const long results = argc > 2 ? std::strtol(argv[2], nullptr, 10) : count;
    return kivra::runProgram<kivra::ToolsWindow>(
        argc, argv, "org.example.kivra.longlists", kivra::Instances::Many, [count, results](QWidget& window) {
            auto& tools = static_cast<kivra::ToolsWindow&>(window);
            for (long i = 0; i < count; ++i) {
                const std::string line = std::to_string(1 + i % 44) + ' ' + std::to_string(2 + i % 43) + " 3 4 "
                                         + std::to_string(5 + i % 40) + " 49";
                ticketList(tools)->lines().append(line);
                if (i < results)
                    resultList(tools)->lines().append(line + "   3 numbers right");
            }
        });
}
