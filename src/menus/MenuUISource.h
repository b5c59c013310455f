#pragma once

namespace sparvo {

// The menu tab a picture was opened from, reported as the source of painting events.
enum class MenuUISource { Normal = 0, gallery = 1, works = 2, freedom = 3 };

}  // namespace sparvo
