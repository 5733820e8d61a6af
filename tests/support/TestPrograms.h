#pragma once

// The built programs the tests run. The paths are compiled into one generated file only, so the compile lines
// stay the same in every clone.
namespace qv::test {
extern const char* const quintavelBinary;
extern const char* const levelsToolBinary;
}  // namespace qv::test

#define QUINTAVEL_BINARY (::qv::test::quintavelBinary)
#define QUINTAVEL_LEVELS_TOOL (::qv::test::levelsToolBinary)
