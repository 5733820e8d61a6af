#pragma once

// The source tree's assets, the fallback when none sit beside the binary. The path is compiled into one
// generated file only, so the compile lines stay the same in every clone.
namespace qv {
extern const char* const sourceAssetsDir;
}

#define QUINTAVEL_SOURCE_ASSETS (::qv::sourceAssetsDir)
