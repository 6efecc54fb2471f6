// SPDX-License-Identifier: MIT
// The controls of the Kivra Tools window.
#include "windows/toolswindow.h"

namespace kivra {

namespace {

// clang-format off
constexpr Control kControls[] = {
    // name        kind           container  text                                              left   top width height tab  flags
    {"Image1",     Kind::Picture, "",        ":/pictures/logo.bmp",                             120,  120, 1920,  720, kNoTab, NoFlags},
    {"Label3",     Kind::Label,   "",        "Kivra Tools v1.0",                               2160,    0, 4485,  675, 30, TitleFont | ButtonText | AutoSize},
    {"Label4",     Kind::Label,   "",        "Kivra Tools v1.0",                               2280,   50, 4485,  675, 31, TitleFont | Grey | AutoSize | Beneath},
    {"Label5",     Kind::Label,   "",        "by the Kivra team",                              6840,  480, 1245,  195, 32, AutoSize},
    {"Label7",     Kind::Label,   "",        "Visit the official South African Lottery Site:", 8880,  360, 2940,  195, 39, AutoSize},
    {"Label6",     Kind::Link,    "",        KIVRA_LOTTERY_HOST,                              10680,  600, 1365,  195, 38, AutoSize},
    {"Frame1",     Kind::Frame,   "",        "Number Checker",                                  120,  960, 8055, 5295,  0, NoFlags},
    {"Frame4",     Kind::Frame,   "",        "Number Generator by the Kivra team",             8280,  960, 3855, 2295, 29, NoFlags},
    {"Image3",     Kind::Picture, "",        ":/pictures/draw.bmp",                            8280, 3360, 3885, 1920, kNoTab, NoFlags},
    {"Label8",     Kind::Label,   "",        "Kivra Tools v1.0, written and drawn by the Kivra team: "
                                             "program, number generator and pictures.",         8280, 5280, 3840,  780, 40, WrapGrow},

    {"Label2",     Kind::Label,   "Frame1",  "This weeks numbers",                              120,  360, 1455,  195, 27, AutoSize},
    {"Text14",     Kind::TextBox, "Frame1",  "1",                                              1680,  360,  375,  285,  4, MaxTwo},
    {"Text15",     Kind::TextBox, "Frame1",  "2",                                              2040,  360,  375,  285,  5, MaxTwo},
    {"Text16",     Kind::TextBox, "Frame1",  "3",                                              2400,  360,  375,  285,  6, MaxTwo},
    {"Text17",     Kind::TextBox, "Frame1",  "4",                                              2760,  360,  375,  285,  7, MaxTwo},
    {"Text18",     Kind::TextBox, "Frame1",  "5",                                              3120,  360,  375,  285,  8, MaxTwo},
    {"Text19",     Kind::TextBox, "Frame1",  "6",                                              3480,  360,  375,  285,  9, MaxTwo},
    {"Label1",     Kind::Label,   "Frame1",  "Current Number:",                                3960,  360, 1155,  195, 28, AutoSize | Opaque},
    {"Text1",      Kind::TextBox, "Frame1",  "",                                               5280,  360, 1815,  285, 20, Locked},
    {"Command1",   Kind::Button,  "Frame1",  "Manual Check",                                   5280,  840, 2295,  375, 19, NoFlags},
    {"Command3",   Kind::Button,  "Frame1",  "Auto Check",                                     5280, 1320, 2295,  375,  3, NoFlags},
    {"Frame3",     Kind::Frame,   "Frame1",  "Your numbers",                                    120,  720, 4695, 4455, 10, NoFlags},
    {"Frame2",     Kind::Frame,   "Frame1",  "Winning Numbers",                                5040, 1800, 2895, 3375,  1, NoFlags},
    {"Text2",      Kind::TextBox, "Frame1",  "",                                               5280,  840,  375,  285, 21, Hidden | Locked},
    {"Text3",      Kind::TextBox, "Frame1",  "",                                               5640,  840,  375,  285, 22, Hidden | Locked},
    {"Text4",      Kind::TextBox, "Frame1",  "",                                               6000,  840,  375,  285, 23, Hidden | Locked},
    {"Text5",      Kind::TextBox, "Frame1",  "",                                               6120,  960,  375,  285, 24, Hidden | Locked},
    {"Text6",      Kind::TextBox, "Frame1",  "",                                               6360,  960,  375,  285, 25, Hidden | Locked},
    {"Text7",      Kind::TextBox, "Frame1",  "",                                               6720,  960,  375,  285, 26, Hidden | Locked},

    {"Text13",     Kind::TextBox, "Frame3",  "2",                                               120,  240,  375,  285, 11, MaxTwo},
    {"Text12",     Kind::TextBox, "Frame3",  "3",                                               480,  240,  375,  285, 12, MaxTwo},
    {"Text11",     Kind::TextBox, "Frame3",  "4",                                               840,  240,  375,  285, 13, MaxTwo},
    {"Text10",     Kind::TextBox, "Frame3",  "6",                                              1200,  240,  375,  285, 14, MaxTwo},
    {"Text9",      Kind::TextBox, "Frame3",  "1",                                              1560,  240,  375,  285, 15, MaxTwo},
    {"Text8",      Kind::TextBox, "Frame3",  "5",                                              1920,  240,  375,  285, 16, MaxTwo},
    {"Command2",   Kind::Button,  "Frame3",  "Add",                                            1080,  720, 1215,  495, 17, NoFlags},
    {"Command4",   Kind::Button,  "Frame3",  "Remove",                                         1080, 1440, 1215,  495, 33, NoFlags},
    {"Command5",   Kind::Button,  "Frame3",  "Clear List",                                     1080, 2160, 1215,  495, 34, NoFlags},
    {"Command6",   Kind::Button,  "Frame3",  "Save List",                                      1080, 2880, 1215,  615, 35, Disabled},
    {"List1",      Kind::ListBox, "Frame3",  "",                                               2400,  240, 2175, 3960, 18, NoFlags},

    {"List2",      Kind::ListBox, "Frame2",  "",                                                120,  240, 2655, 2595,  2, NoFlags},
    {"Command9",   Kind::Button,  "Frame2",  "clear list",                                      120, 3000, 2655,  255, 48, NoFlags},

    {"Num(1)",     Kind::TextBox, "Frame4",  "",                                                720,  480,  375,  285, 42, Locked | MaxTwo},
    {"Num(2)",     Kind::TextBox, "Frame4",  "",                                               1080,  480,  375,  285, 43, Locked | MaxTwo},
    {"Num(3)",     Kind::TextBox, "Frame4",  "",                                               1440,  480,  375,  285, 44, Locked | MaxTwo},
    {"Num(4)",     Kind::TextBox, "Frame4",  "",                                               1800,  480,  375,  285, 45, Locked | MaxTwo},
    {"Num(5)",     Kind::TextBox, "Frame4",  "",                                               2160,  480,  375,  285, 46, Locked | MaxTwo},
    {"Num(6)",     Kind::TextBox, "Frame4",  "",                                               2520,  480,  375,  285, 47, Locked | MaxTwo},
    {"Command7",   Kind::Button,  "Frame4",  "Generate",                                        360, 1440, 1455,  615, 36, NoFlags},
    {"Command8",   Kind::Button,  "Frame4",  "Add",                                            1920, 1440, 1455,  615, 37, NoFlags},
    {"generate",   Kind::Button,  "Frame4",  "&Generate!",                                      480, 1560, 1215,  495, 41, Hidden},
    {"Funky",      Kind::Timer,   "Frame4",  "100",                                               0,    0,    0,    0, kNoTab, NoFlags},
};
// clang-format on

} // namespace

// Static because the constructor passes the result to the TicketWindow base before any ToolsWindow
// member exists. The names in the rows are the keys by which both constructors fetch their
// controls; "Num(1)" to "Num(6)" are even put together from a loop counter. Some texts matter
// beyond display: Label6's text becomes the host of the address its click opens, and Label7's is
// read out as the link's description. Left and top count from the container: List2 at 120 with
// width 2655 ends at 2775, inside Frame2's 2895.
std::span<const Control> ToolsWindow::table()
{
    // The span takes its length from the array, so a new row needs no count changed elsewhere. It
    // copies nothing, and stays valid as long as the program runs because the array has static
    // storage. In the rows, each frame stands before the controls that name it as container, such
    // as Frame1 before Frame3 and Frame3 before List1; keep that order when adding some. Tab
    // numbers do not follow the order of rows: List2, near the end, has 2, while Label3, near the
    // top, has 30.
    return kControls;
}

} // namespace kivra
