// SPDX-License-Identifier: MIT
// The fuzz target's checks over given files, without libFuzzer: for a platform where
// it cannot run (Windows, under Wine here). Each argument is a file or a folder of
// files, or --made N for N inputs made here: ticket lines of plain and odd fields
// against winning numbers of the same kinds. The first broken property ends the run.
#include "linecheck.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Inputs as the fuzz target reads them: a ticket line, a line feed, the winning numbers.
std::vector<std::string> madeInputs(std::size_t count)
{
    static const char* const fields[] = {"",
                                         "0",
                                         "1",
                                         "5",
                                         "05",
                                         "7",
                                         "12",
                                         "49",
                                         "63",
                                         "64",
                                         "99",
                                         "007",
                                         "5.",
                                         ".5",
                                         "5.0",
                                         ".",
                                         "x",
                                         "100",
                                         "12345678901234567890"};
    std::mt19937 random(4949);
    std::uniform_int_distribution<std::size_t> field(0, std::size(fields) - 1), plain(0, 11), many(0, 8);
    const auto line = [&](bool odd) {
        std::string text;
        for (std::size_t k = many(random); k > 0; --k)
            text += std::string(odd ? fields[field(random)] : fields[plain(random)]) + " ";
        return text + (odd ? fields[field(random)] : fields[plain(random)]);
    };
    std::vector<std::string> inputs;
    for (std::size_t i = 0; i < count; ++i)
        inputs.push_back(line(i % 3 == 0) + "\n" + line(i % 5 == 0));
    return inputs;
}

} // namespace

int main(int argc, char* argv[])
{
    std::vector<std::filesystem::path> inputs;
    std::vector<std::string> made;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--made" && i + 1 < argc) {
            made = madeInputs(std::stoul(argv[++i]));
            continue;
        }
        const std::filesystem::path given(argv[i]);
        if (std::filesystem::is_directory(given)) {
            for (const auto& entry : std::filesystem::directory_iterator(given))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else {
            inputs.push_back(given);
        }
    }
    if (inputs.empty() && made.empty()) {
        std::fprintf(stderr, "no inputs given\n");
        return 2;
    }
    for (const auto& path : inputs) {
        std::ifstream file(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    for (const auto& bytes : made)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::printf("%zu inputs checked on the walk's paths:", inputs.size() + made.size());
    for (const kivra::WalkPath path : kivra::WalkPathsHere())
        std::printf(" %s", std::string(kivra::WalkPathName(path)).c_str());
    std::printf("\n");
    return 0;
}
