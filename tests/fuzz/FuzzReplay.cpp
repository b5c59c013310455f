// Runs a fuzz target over saved inputs, without libFuzzer: every file of each folder given
// (recursively, in name order) and every file given. A fault shows as the sanitizers report it;
// a name that is missing, or no input at all, fails the run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& name) {
    std::vector<std::filesystem::path> inputs;
    if (std::filesystem::is_directory(name)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(name)) {
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        }
        std::sort(inputs.begin(), inputs.end());
    } else if (std::filesystem::is_regular_file(name)) {
        inputs.push_back(name);
    }
    return inputs;
}

bool Run(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // Exactly the input's size, so that a read past its end is caught.
    const std::vector<uint8_t> input{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(input.data(), input.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    size_t ran = 0;
    for (int i = 1; i < argc; ++i) {
        const auto inputs = InputsOf(argv[i]);
        if (inputs.empty()) {
            std::fprintf(stderr, "fuzz replay: no input in %s\n", argv[i]);
            return 1;
        }
        for (const auto& file : inputs) {
            if (!Run(file)) {
                std::fprintf(stderr, "fuzz replay: cannot read %s\n", file.c_str());
                return 1;
            }
            ++ran;
        }
    }
    std::printf("fuzz replay: %zu inputs ran\n", ran);
    return ran > 0 ? 0 : 1;
}
