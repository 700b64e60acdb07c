// Sounds in memory, their synthesis helpers and their file writers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assets {

// Interleaved samples in [-1, 1].
struct Sound {
  int rate = 22050;
  int channels = 1;
  std::vector<float> samples;

  size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
  double Seconds() const { return static_cast<double>(Frames()) / rate; }
};

enum class Wave { Sine, Square, Saw, Triangle };

Sound Silence(double seconds, int rate = 22050);
// `frames` frames of `level` on each of `channels` channels: a sound of a
// sample or a few.
Sound Flat(size_t frames, int rate, int channels, float level = 0.5f);
// A tone whose frequency glides from startHz to endHz over its length.
Sound Tone(Wave wave, double startHz, double endHz, double seconds, double amplitude = 0.5,
           int rate = 22050);
// White noise from a fixed seed, so that every build writes the same file.
Sound Noise(double seconds, double amplitude = 0.5, uint32_t seed = 1, int rate = 22050);

// Attack, decay, sustain level and release shape the sound's length in place.
void Envelope(Sound& s, double attack, double decay, double sustain, double release);
// One-pole low-pass filter (cut-off in Hz).
void LowPass(Sound& s, double cutoffHz);
// Adds src (same rate and channels) into dst at the given time, growing dst.
void MixInto(Sound& dst, const Sound& src, double atSeconds, double gain = 1.0);
Sound Concat(const std::vector<Sound>& parts);
// Scales so that the loudest sample reaches peak.
void Normalize(Sound& s, double peak = 0.9);
// The same mono sound on two channels.
Sound Stereo(const Sound& mono);
// 20 ms of silence, then 10 ms noise bursts 40 to 90 ms apart over a
// rising low tone, the same on each of `channels` channels, a little quieter
// on each: its sharp attacks make an encoder write short blocks from the
// start, as a drum track does, and no part of it repeats another.
Sound Beat(double seconds, int rate, int channels);

// PCM WAV, 8, 16, 24 or 32 bits per sample (32-bit float when `floating`);
// `chunksBeforeData` (whole chunks, for forged files) goes between the
// format and the data chunk.
std::string WavBytes(const Sound& s, int bits = 16, const std::string& chunksBeforeData = {}, bool floating = false);
void WriteWav(const std::filesystem::path& path, const Sound& s, int bits = 16,
              const std::string& chunksBeforeData = {}, bool floating = false);
// A forged WAV sampler chunk, for tests: 36 bytes stating `loops` loop
// points, holding none (the 45351 ns sample period of 22050 Hz, unity note 60).
std::string WavLoopChunk(uint32_t loops);
// Ogg Vorbis at the given VBR quality (-0.1 .. 1).
void WriteOgg(const std::filesystem::path& path, const Sound& s, double quality = 0.4);
// The same file's bytes, its pages of serial `serial`: files of several
// such streams one after the other are chained.
std::string OggBytes(const Sound& s, double quality = 0.4, uint32_t serial = 0x5eed);
// A chain of five Vorbis links of 1,000 frames of mono at 22,050 Hz, serials
// 1 to 5: a loud 1 kHz tone (at 0.9), then four quiet 300 Hz ones (at 0.1).
// Its first link fits on a page, which libvorbisfile left out of a chain it
// had just opened.
std::string ChainWithAShortFirstLink();
// Ogg Opus from libopus's encoder at `bitrate` bits a second, of a sound at
// 8, 12, 16, 24 or 48 kHz; more than two channels as surround streams.
void WriteOpus(const std::filesystem::path& path, const Sound& s, int bitrate);
// Where the sound pages of a forged Ogg file lie: as plain pages, or inside
// the bodies of pages whose checksum is wrong. A decoder drops such a page
// and searches on inside it, so it plays the pages hidden there; a reader
// that skips each page by its header never sees them.
enum class OggPages { Plain, InsideDamagedPages };

// A forged Ogg Vorbis file, for tests: a real encoder's headers (for
// `channels`) with the rate changed to `statedRate`, then one-byte packets of
// silence, each a long block, enough to play `seconds`. Two hours at 1000 Hz
// take about 18 KB.
void WriteStretchedOgg(const std::filesystem::path& path, double seconds, int statedRate = 1000,
                       OggPages pages = OggPages::Plain, int channels = 1);
// A forged Ogg Opus file: one-byte packets of two empty 60 ms frames (120 ms
// of silence each) enough to play `seconds`; an hour takes about 64 KB.
void WriteStretchedOpus(const std::filesystem::path& path, double seconds, OggPages pages = OggPages::Plain);
// A forged Vorbis setup packet: `books` codebooks of `entries` entries of
// `dimensions` each, every entry as long as the count needs (one ordered run:
// 12 bytes a book), with a lookup table of one-bit values when `lookup`, and
// nothing after them.
std::string HugeCodebooksSetup(int books, uint32_t entries, int dimensions = 1, bool lookup = false);
// A forged Ogg Vorbis file whose setup holds `books` codebooks of one
// dimension and 2^23 - 1 entries: a decoder makes room for every entry before
// it finds the setup cut short. 256 books take 3.3 KB, 40 books 649 bytes.
void WriteHugeCodebooksOgg(const std::filesystem::path& path, int books);

// A forged Vorbis setup packet, field by field: its codebooks (each of one
// ordered run of entries as long as the count needs; a lookup table of
// one-bit values), then, when `complete`, one floor (of type 1, or of type 0
// when `floor0Order` is set), `residues` of `residueType` whose partitions
// (`partitions` of them) book 0 names, one mapping
// coupling channels 0 and 1 `couplingSteps` times, one mode, and the end bit.
struct ForgedBook {
  uint32_t entries = 1;
  int dimensions = 1;
  int lookup = 0;  // 0, 1 (a lattice) or 2 (a value per entry and dimension)
};
struct ForgedSetup {
  std::vector<ForgedBook> books;
  bool complete = true;
  int floor0Order = 0;  // above 0: the floor is of type 0, of this order, its book 0
  int floor0Bands = 256;
  int residues = 1;
  int residueType = 0;  // 0, 1 or 2 (the channels interleaved)
  int partitions = 1;
  int couplingSteps = 0;
  int channels = 1;  // of the stream, for the mapping's fields
};
std::string ForgedSetupPacket(const ForgedSetup& setup);
// Forged setups that once cost a decoder hundreds of MB or seconds: `books`
// books of 2^23 - 1 entries (cut short after them), after one whose lookup
// table has no dimensions when `afterNoDimensions`; `residues` residues
// of two partitions sharing a book of `dimensions` dimensions and
// 2^dimensions entries (at 16, 5.8 MB of tables each); a floor of type 0 of
// `order` over `bands` bark bands.
ForgedSetup HugeBooks(int books, bool afterNoDimensions = false);
ForgedSetup ResiduesSharingABook(int residues, int dimensions = 16);
ForgedSetup Floor0(int order, int bands);
// A forged Ogg Vorbis stream: a real encoder's identification header with
// `channels` stated, its comment header, `setup`, then `packets` one-byte
// packets of silence (short blocks), on pages of serial `serial`.
std::string ForgedVorbisStream(const std::string& setup, int channels, long packets, uint32_t serial);
// Forged setups that cost a decoder about a second of building tables
// within the bounds that once held: `books` books of 65,536 entries of 4
// dimensions with lattice lookup tables, the first naming the 16 partitions
// of a residue of type 2 (the channels interleaved), for 8 channels.
ForgedSetup InterleavedResidueBooks(int books);
// The same Ogg stream's packets on pages of one lacing value each, a packet
// of n bytes over n / 255 + 1 pages.
std::string OggOneSegmentPages(const std::string& stream);
// A forged Ogg Opus stream of serial `serial`: its identification header
// (`channels`, in mapping family 0 for one stream of one or two channels,
// else family 1 with `streams` streams, `coupled` of them coupled, each
// channel mapped to a stream in turn; `inputRate` as the rate it states),
// its comment header, then `packets` copies of `packet`.
struct ForgedOpusHead {
  int channels = 1;
  int streams = 1;
  int coupled = 0;
  uint32_t inputRate = 48000;
};
std::string ForgedOpusStream(const ForgedOpusHead& head, const std::string& packet, long packets, uint32_t serial);
// An Opus packet for `streams` streams, each of `frames` frames of the
// configuration `config` (0-31: its mode, band and frame length), every
// frame `frameBytes` bytes of `fill`.
std::string ForgedOpusPacket(int config, int frames, int frameBytes, int streams, char fill);
// A genuine-looking Ogg Vorbis file whose last page's 64,000-byte body ends
// with `hidden` (another stream's pages), then 4 KB of zeros: reading page
// by page never sees them, a decoder that scans back from the end does.
std::string OggHidingPages(const std::string& hidden);

}  // namespace assets
