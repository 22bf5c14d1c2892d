// Writes the program's two feedback sounds into a folder: tavorel_wavegen FOLDER

#include <filesystem>
#include <iostream>

#include "feedback_sounds.h"
#include "wave_file.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: tavorel_wavegen FOLDER\n";
        // Wrong usage returns 2, a failed write 1, so a calling script can tell them apart.
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    using namespace tavorel::wavegen;
    // The && stops at the first failure: the second sound is then not attempted, while a first one
    // already written stays.
    const bool written =
        WriteWaveFile((folder / "succes.wav").string(), SuccessChime(), kSampleRate) &&
        WriteWaveFile((folder / "Ok.wav").string(), OkClick(), kSampleRate);
    if (!written) {
        std::cerr << "tavorel_wavegen: cannot write the sounds into " << folder << '\n';
        return 1;
    }
    return 0;
}
