// SPDX-License-Identifier: MIT
// The controls of the Kivra Number Checker window.
#include "windows/checkerwindow.h"

namespace kivra {

namespace {

// clang-format off
constexpr Control kControls[] = {
    // name        kind           container  text                       left   top width height tab  flags
    {"Label2",     Kind::Label,   "",        "This weeks numbers",          0,  120, 1455,  195, 18, AutoSize},
    {"Text14",     Kind::TextBox, "",        "1",                        1560,  120,  375,  285, 24, MaxTwo},
    {"Text15",     Kind::TextBox, "",        "2",                        1920,  120,  375,  285, 23, MaxTwo},
    {"Text16",     Kind::TextBox, "",        "3",                        2280,  120,  375,  285, 22, MaxTwo},
    {"Text17",     Kind::TextBox, "",        "4",                        2640,  120,  375,  285, 21, MaxTwo},
    {"Text18",     Kind::TextBox, "",        "5",                        3000,  120,  375,  285, 20, MaxTwo},
    {"Text19",     Kind::TextBox, "",        "6",                        3360,  120,  375,  285, 19, MaxTwo},
    {"Label1",     Kind::Label,   "",        "Current Number:",          3840,  120, 1155,  195, 17, AutoSize | Opaque},
    {"Text1",      Kind::TextBox, "",        "",                         5160,  120, 1815,  285,  0, Locked},
    {"Command1",   Kind::Button,  "",        "Manual Check",             2520,  600, 2295,  375,  1, NoFlags},
    {"Command3",   Kind::Button,  "",        "Auto Check",               2520, 1080, 2295,  375, 25, NoFlags},
    {"Frame1",     Kind::Frame,   "",        "Your numbers",                0,  480, 2415, 4455,  2, NoFlags},
    {"Frame2",     Kind::Frame,   "",        "Winning Numbers",          2520, 1560, 5295, 3375, 26, NoFlags},
    {"Text2",      Kind::TextBox, "",        "",                         2640,  600,  375,  285, 11, Hidden | Locked},
    {"Text3",      Kind::TextBox, "",        "",                         3000,  600,  375,  285, 12, Hidden | Locked},
    {"Text4",      Kind::TextBox, "",        "",                         3360,  600,  375,  285, 13, Hidden | Locked},
    {"Text5",      Kind::TextBox, "",        "",                         3480,  720,  375,  285, 14, Hidden | Locked},
    {"Text6",      Kind::TextBox, "",        "",                         3720,  720,  375,  285, 15, Hidden | Locked},
    {"Text7",      Kind::TextBox, "",        "",                         4080,  720,  375,  285, 16, Hidden | Locked},
    {"Label3",     Kind::Label,   "",        "Kivra Checker beta 1: the  check if the keypressed is a number i got from "
                                             "the Kivra team's notes on key checks at www.example.com/keycheck"
                                             " new: error handling auto check coming soon : duplicate number checking",
                                                                          120, 5040, 7380,  675, 28, WrapCut | Opaque},

    {"Text13",     Kind::TextBox, "Frame1",  "2",                         120,  240,  375,  285, 10, MaxTwo},
    {"Text12",     Kind::TextBox, "Frame1",  "3",                         480,  240,  375,  285,  9, MaxTwo},
    {"Text11",     Kind::TextBox, "Frame1",  "4",                         840,  240,  375,  285,  8, MaxTwo},
    {"Text10",     Kind::TextBox, "Frame1",  "6",                        1200,  240,  375,  285,  7, MaxTwo},
    {"Text9",      Kind::TextBox, "Frame1",  "1",                        1560,  240,  375,  285,  6, MaxTwo},
    {"Text8",      Kind::TextBox, "Frame1",  "5",                        1920,  240,  375,  285,  5, MaxTwo},
    {"Command2",   Kind::Button,  "Frame1",  "Add",                      1080,  720, 1215,  495,  4, NoFlags},
    // The first example ticket keeps its two trailing spaces.
    {"List1",      Kind::ListBox, "Frame1",  "45 3 2 21 33 4  \n1 2 3 4 5 6", 120, 1320, 2175, 2985,  3, NoFlags},

    {"List2",      Kind::ListBox, "Frame2",  "",                          120,  240, 4935, 2985, 27, NoFlags},
};
// clang-format on

} // namespace

std::span<const Control> CheckerWindow::table()
{
    return kControls;
}

} // namespace kivra
