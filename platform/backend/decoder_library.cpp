#include "platform/backend/decoder_library.h"

#include "platform/backend/loaded_library.h"

namespace plat::backend {
namespace {

struct Loaded {
  DecoderLibrary functions{};
  bool ok = false;
  std::string why;
};

Loaded Load() {
  Loaded out;
  DecoderLibrary& f = out.functions;
  LoadedLibrary vorbis("libvorbisfile.so.3");
  LoadedLibrary opus("libopusfile.so.0");
  out.ok = vorbis.Find("ov_open_callbacks", f.OvOpenCallbacks) && vorbis.Find("ov_clear", f.OvClear) &&
           vorbis.Find("ov_info", f.OvInfo) && vorbis.Find("ov_read", f.OvRead) &&
           vorbis.Find("ov_pcm_seek", f.OvPcmSeek) && opus.Find("op_open_callbacks", f.OpOpenCallbacks) &&
           opus.Find("op_free", f.OpFree) && opus.Find("op_head", f.OpHead) && opus.Find("op_read", f.OpRead) &&
           opus.Find("op_pcm_seek", f.OpPcmSeek);
  out.why = !vorbis.Why().empty() ? vorbis.Why() : opus.Why();
  return out;
}

}  // namespace

const DecoderLibrary* LoadDecoderLibrary(std::string* why) {
  static const Loaded loaded = Load();
  if (!loaded.ok && why) *why = loaded.why;
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace plat::backend
