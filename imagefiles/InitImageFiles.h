#pragma once

namespace lv {

// Start-up step of the image-file unit: registers "thm" as a JPEG picture
// type. Called once from main() and from the test main, before any window.
void InitFolderImageGrid();

} // namespace lv
