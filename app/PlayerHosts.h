#pragma once

// Host names of every player endpoint and page marker. The mark-up only names
// them; nothing connects to them.

#include <string_view>

namespace PlayerHosts {
inline constexpr std::string_view forumPlayer = "bbs.qingningyuefang.com";
inline constexpr std::string_view sinaMusic = "music.sina.com.cn";
inline constexpr std::string_view weiboVdisk = "vdisk.weibo.com";
inline constexpr std::string_view cloud189 = "cloud.189.cn";
inline constexpr std::string_view neteaseStatic = "s1.music.126.net";
inline constexpr std::string_view baiduWidget = "box.baidu.com";
inline constexpr std::string_view baiduSongPage = "music.baidu.com";
inline constexpr std::string_view baiduPlay = "play.baidu.com";
inline constexpr std::string_view xiamiImage = "img.xiami.net";
} // namespace PlayerHosts
