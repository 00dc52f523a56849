// The draw-video page of a lottery kind: five kinds have one on the video server, every other
// kind (or no server) gets "about:blank".
#pragma once

#include <string>

inline constexpr const char* blank_page = "about:blank";

// server (scheme, host and port, no trailing "/") + "/draw/video.aspx?lt=" + the kind's number.
std::string draw_video_address(const std::string& kind_name, const std::string& server);
