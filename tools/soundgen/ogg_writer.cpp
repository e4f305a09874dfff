#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <algorithm>
#include <cstdint>

namespace soundgen {

bool writeOgg(const std::filesystem::path& path, const Track& track, bool stereo, float quality,
              const std::string& title) {
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
    return false;
  }
  const int channels = stereo ? 2 : 1;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, kRate, quality) != 0) {
    std::fprintf(stderr, "soundgen: vorbis refused %d channels at quality %.2f\n", channels, quality);
    vorbis_info_clear(&vi);
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
  vorbis_comment_add_tag(&vc, "ENCODER", "spire soundgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The serial only has to differ between streams of one file; FNV-1a of the title keeps it the
  // same on every standard library.
  uint32_t serial = 2166136261u;
  for (unsigned char c : title) serial = (serial ^ c) * 16777619u;
  ogg_stream_init(&os, int(serial & 0x7fffffff));

  ogg_page og;
  ogg_packet op;
  auto writePages = [&](bool flush) {
    while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
      std::fwrite(og.header, 1, size_t(og.header_len), f);
      std::fwrite(og.body, 1, size_t(og.body_len), f);
    }
  };
  {
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    writePages(true);  // audio starts on a fresh page, as decoders expect
  }

  // Feed the samples in chunks, then an empty write that marks the end of the stream; only then
  // does the encoder give up its last blocks, with the final granule that fixes the exact length.
  const size_t chunk = 4096;
  for (size_t at = 0;; at += chunk) {
    size_t n = at < track.size() ? std::min(chunk, track.size() - at) : 0;
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      for (size_t i = 0; i < n; ++i) {
        buf[0][i] = float(track.l[at + i]);
        if (stereo) buf[1][i] = float(track.r[at + i]);
      }
      vorbis_analysis_wrote(&vd, int(n));
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        writePages(false);
      }
    }
    if (n == 0) break;
  }
  writePages(true);

  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  bool ok = std::fclose(f) == 0;
  if (!ok) std::fprintf(stderr, "soundgen: writing %s failed\n", path.string().c_str());
  return ok;
}

}  // namespace soundgen
