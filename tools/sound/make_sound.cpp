// Writes the program's tune "DarerIdarar": a short rising fanfare of five notes, as a 16-bit
// mono WAV file. Run with the output path, e.g. make_sound resources/DarerIdarar.wav.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numbers>
#include <vector>

namespace {

constexpr int SampleRate = 22050;

struct Note {
    double hertz;
    double seconds;
};

// Da - rer - i - da - raaar: G4, C5, E5, G5 and a held C6.
constexpr Note Tune[] = {
    {392.00, 0.14}, {523.25, 0.14}, {659.25, 0.14}, {783.99, 0.18}, {1046.50, 0.60}};

// A horn-like tone: a few harmonics under a quick attack and a gentle decay.
void addNote(std::vector<double> &samples, const Note &note) {
    const int count = int(note.seconds * SampleRate);
    const int attack = SampleRate / 100;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / SampleRate;
        const double rise = i < attack ? double(i) / attack : 1.0;
        const double fall = std::exp(-3.0 * t / note.seconds);
        const double phase = 2 * std::numbers::pi * note.hertz * t;
        const double tone =
            std::sin(phase) + 0.45 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase);
        samples.push_back(rise * fall * tone);
    }
}

void writeLittleEndian(std::ofstream &out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xff));
}

void writeWave(std::ofstream &out, const std::vector<double> &samples) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    writeLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    writeLittleEndian(out, 16, 4);             // size of the format block
    writeLittleEndian(out, 1, 2);              // PCM
    writeLittleEndian(out, 1, 2);              // mono
    writeLittleEndian(out, SampleRate, 4);     // samples a second
    writeLittleEndian(out, SampleRate * 2, 4); // bytes a second
    writeLittleEndian(out, 2, 2);              // bytes a sample
    writeLittleEndian(out, 16, 2);             // bits a sample
    out.write("data", 4);
    writeLittleEndian(out, dataBytes, 4);
    for (double sample : samples)
        writeLittleEndian(out, std::uint32_t(std::int16_t(sample * 0.5 * 32767 / 1.65)), 2);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sound OUTPUT.wav\n";
        return 2;
    }
    std::vector<double> samples;
    for (const Note &note : Tune)
        addNote(samples, note);
    std::ofstream out(argv[1], std::ios::binary);
    writeWave(out, samples);
    return out ? 0 : 1;
}
