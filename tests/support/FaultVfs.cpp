#include "support/FaultVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>

namespace qv::test {
namespace {

struct State {
  sqlite3_vfs* real = nullptr;
  sqlite3_vfs vfs{};
  std::string folder;  // with a trailing slash; empty: nothing watched
  long counts[5] = {};
  unsigned nthKinds = 0;
  long nth = 0;
  unsigned allKinds = 0;
  int allCode = SQLITE_OK;
  long fired = 0;
  bool tracing = false;
  FaultVfs::Image base;
  std::vector<FaultVfs::Change> changes;
};

State* state = nullptr;

int bitIndex(unsigned kind) {
  int index = 0;
  while (kind > 1) {
    kind >>= 1;
    ++index;
  }
  return index;
}

int defaultCode(unsigned kind) {
  switch (kind) {
    case FaultVfs::read: return SQLITE_IOERR_READ;
    case FaultVfs::write: return SQLITE_IOERR_WRITE;
    case FaultVfs::sync: return SQLITE_IOERR_FSYNC;
    case FaultVfs::shmMap: return SQLITE_IOERR_SHMMAP;
    default: return SQLITE_CANTOPEN;
  }
}

// SQLITE_OK, or the error this operation is to fail with.
int verdict(unsigned kind) {
  long& seen = state->counts[bitIndex(kind)];
  ++seen;
  long total = 0;
  for (unsigned bit = 1; bit <= FaultVfs::create; bit <<= 1)
    if (state->nthKinds & bit) total += state->counts[bitIndex(bit)];
  if ((state->nthKinds & kind) && total == state->nth) {
    ++state->fired;
    return defaultCode(kind);
  }
  if (state->allKinds & kind) {
    ++state->fired;
    return state->allCode == SQLITE_OK ? defaultCode(kind) : state->allCode;
  }
  return SQLITE_OK;
}

std::string readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct File {
  sqlite3_file base;
  bool watched;
  std::string name;  // relative to the watched folder
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
static_assert(sizeof(File) % 8 == 0);

File* fileOf(sqlite3_file* file) { return reinterpret_cast<File*>(file); }

void trace(File* file, FaultVfs::Change::Type type, std::int64_t offset = 0, std::string bytes = {}) {
  if (state->tracing && file->watched) state->changes.push_back({type, file->name, offset, std::move(bytes)});
}

int fileClose(sqlite3_file* file) {
  File* f = fileOf(file);
  const int rc = f->real()->pMethods ? f->real()->pMethods->xClose(f->real()) : SQLITE_OK;
  f->name.~basic_string();
  return rc;
}

int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  File* f = fileOf(file);
  if (f->watched)
    if (const int rc = verdict(FaultVfs::read)) return rc;
  return f->real()->pMethods->xRead(f->real(), buffer, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  File* f = fileOf(file);
  if (f->watched)
    if (const int rc = verdict(FaultVfs::write)) return rc;
  const int rc = f->real()->pMethods->xWrite(f->real(), buffer, amount, offset);
  if (rc == SQLITE_OK)
    trace(f, FaultVfs::Change::Type::write, offset,
          std::string(static_cast<const char*>(buffer), static_cast<std::size_t>(amount)));
  return rc;
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size) {
  File* f = fileOf(file);
  const int rc = f->real()->pMethods->xTruncate(f->real(), size);
  if (rc == SQLITE_OK) trace(f, FaultVfs::Change::Type::truncate, size);
  return rc;
}

// A watched file's sync is recorded, not made: the power-cut images stand for the disk, and the test need
// not wait for it.
int fileSync(sqlite3_file* file, int flags) {
  File* f = fileOf(file);
  if (!f->watched) return f->real()->pMethods->xSync(f->real(), flags);
  if (const int rc = verdict(FaultVfs::sync)) return rc;
  trace(f, FaultVfs::Change::Type::sync);
  return SQLITE_OK;
}

int fileSize(sqlite3_file* f, sqlite3_int64* size) {
  return fileOf(f)->real()->pMethods->xFileSize(fileOf(f)->real(), size);
}
int fileLock(sqlite3_file* f, int lock) { return fileOf(f)->real()->pMethods->xLock(fileOf(f)->real(), lock); }
int fileUnlock(sqlite3_file* f, int lock) { return fileOf(f)->real()->pMethods->xUnlock(fileOf(f)->real(), lock); }
int fileCheckLock(sqlite3_file* f, int* out) {
  return fileOf(f)->real()->pMethods->xCheckReservedLock(fileOf(f)->real(), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
  return fileOf(f)->real()->pMethods->xFileControl(fileOf(f)->real(), op, arg);
}
int fileSector(sqlite3_file* f) { return fileOf(f)->real()->pMethods->xSectorSize(fileOf(f)->real()); }
int fileDevice(sqlite3_file* f) { return fileOf(f)->real()->pMethods->xDeviceCharacteristics(fileOf(f)->real()); }
int fileShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
  File* f = fileOf(file);
  if (f->watched)
    if (const int rc = verdict(FaultVfs::shmMap)) return rc;
  return f->real()->pMethods->xShmMap(f->real(), page, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return fileOf(f)->real()->pMethods->xShmLock(fileOf(f)->real(), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) { fileOf(f)->real()->pMethods->xShmBarrier(fileOf(f)->real()); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) {
  return fileOf(f)->real()->pMethods->xShmUnmap(fileOf(f)->real(), deleteFlag);
}
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  // No memory-mapped reads: every read goes through xRead, where it is counted.
  (void)f, (void)offset, (void)amount;
  *out = nullptr;
  return SQLITE_OK;
}
int fileUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

const sqlite3_io_methods kMethods = {3,          fileClose,  fileRead,    fileWrite,      fileTruncate, fileSync,
                                     fileSize,   fileLock,   fileUnlock,  fileCheckLock,  fileControl,  fileSector,
                                     fileDevice, fileShmMap, fileShmLock, fileShmBarrier, fileShmUnmap, fileFetch,
                                     fileUnfetch};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  File* f = fileOf(file);
  const std::string path = name ? name : "";
  const bool watched = !state->folder.empty() && path.rfind(state->folder, 0) == 0;
  new (&f->name) std::string(watched ? path.substr(state->folder.size()) : "");
  f->watched = watched;
  f->base.pMethods = nullptr;
  std::error_code ignored;
  if (watched && (flags & SQLITE_OPEN_CREATE) && !std::filesystem::exists(path, ignored)) {
    if (const int rc = verdict(FaultVfs::create)) {
      f->name.~basic_string();
      return rc;
    }
  }
  const int rc = state->real->xOpen(state->real, name, f->real(), flags, outFlags);
  if (rc != SQLITE_OK || !f->real()->pMethods) {
    if (f->real()->pMethods) f->real()->pMethods->xClose(f->real());
    f->name.~basic_string();
    return rc;
  }
  f->base.pMethods = &kMethods;
  return rc;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
  const std::string path = name;
  const bool watched = !state->folder.empty() && path.rfind(state->folder, 0) == 0;
  const int rc = state->real->xDelete(state->real, name, watched ? 0 : syncDir);
  if (rc == SQLITE_OK && state->tracing && watched)
    state->changes.push_back({FaultVfs::Change::Type::remove, path.substr(state->folder.size()), 0, {}});
  return rc;
}

int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return state->real->xAccess(state->real, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return state->real->xFullPathname(state->real, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) { return state->real->xDlOpen(state->real, name); }
void vfsDlError(sqlite3_vfs*, int size, char* out) { state->real->xDlError(state->real, size, out); }
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return state->real->xDlSym(state->real, handle, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* handle) { state->real->xDlClose(state->real, handle); }
int vfsRandomness(sqlite3_vfs*, int size, char* out) { return state->real->xRandomness(state->real, size, out); }
int vfsSleep(sqlite3_vfs*, int micros) { return state->real->xSleep(state->real, micros); }
int vfsCurrentTime(sqlite3_vfs*, double* out) { return state->real->xCurrentTime(state->real, out); }
int vfsLastError(sqlite3_vfs*, int size, char* out) { return state->real->xGetLastError(state->real, size, out); }
int vfsCurrentTime64(sqlite3_vfs*, sqlite3_int64* out) { return state->real->xCurrentTimeInt64(state->real, out); }

void apply(FaultVfs::Image& image, const FaultVfs::Change& change, std::size_t keepBytes) {
  using Type = FaultVfs::Change::Type;
  switch (change.type) {
    case Type::write: {
      std::string& bytes = image[change.file];
      const auto end = static_cast<std::size_t>(change.offset) + keepBytes;
      if (bytes.size() < end) bytes.resize(end, '\0');
      bytes.replace(static_cast<std::size_t>(change.offset), keepBytes, change.bytes, 0, keepBytes);
      break;
    }
    case Type::truncate: image[change.file].resize(static_cast<std::size_t>(change.offset), '\0'); break;
    case Type::remove: image.erase(change.file); break;
    case Type::sync: break;
  }
}

}  // namespace

FaultVfs::FaultVfs() {
  if (state) throw std::logic_error("one FaultVfs at a time");
  state = new State;
  state->real = sqlite3_vfs_find(nullptr);
  sqlite3_vfs& vfs = state->vfs;
  vfs.iVersion = 2;
  vfs.szOsFile = static_cast<int>(sizeof(File)) + state->real->szOsFile;
  vfs.mxPathname = state->real->mxPathname;
  vfs.zName = "quintavel-fault";
  vfs.xOpen = vfsOpen;
  vfs.xDelete = vfsDelete;
  vfs.xAccess = vfsAccess;
  vfs.xFullPathname = vfsFullPathname;
  vfs.xDlOpen = vfsDlOpen;
  vfs.xDlError = vfsDlError;
  vfs.xDlSym = vfsDlSym;
  vfs.xDlClose = vfsDlClose;
  vfs.xRandomness = vfsRandomness;
  vfs.xSleep = vfsSleep;
  vfs.xCurrentTime = vfsCurrentTime;
  vfs.xGetLastError = vfsLastError;
  vfs.xCurrentTimeInt64 = vfsCurrentTime64;
  sqlite3_vfs_register(&vfs, 1);
}

FaultVfs::~FaultVfs() {
  sqlite3_vfs_unregister(&state->vfs);
  sqlite3_vfs_register(state->real, 1);
  delete state;
  state = nullptr;
}

void FaultVfs::watch(const std::filesystem::path& folder) {
  state->folder = std::filesystem::weakly_canonical(folder).string() + "/";
  for (long& seen : state->counts) seen = 0;
  clearFaults();
  state->fired = 0;
  state->tracing = false;
  state->changes.clear();
  state->base.clear();
}

void FaultVfs::failNth(unsigned kinds, long n) {
  for (long& seen : state->counts) seen = 0;
  state->nthKinds = kinds;
  state->nth = n;
}

void FaultVfs::failAll(unsigned kinds, int code) {
  state->allKinds = kinds;
  state->allCode = code;
}

void FaultVfs::clearFaults() {
  state->nthKinds = 0;
  state->nth = 0;
  state->allKinds = 0;
  state->allCode = SQLITE_OK;
}

long FaultVfs::count(unsigned kinds) const {
  long total = 0;
  for (unsigned bit = 1; bit <= create; bit <<= 1)
    if (kinds & bit) total += state->counts[bitIndex(bit)];
  return total;
}

long FaultVfs::fired() const { return state->fired; }

void FaultVfs::startTrace() {
  state->base.clear();
  state->changes.clear();
  std::error_code ignored;
  const std::filesystem::path folder = state->folder;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    if (entry.is_regular_file()) state->base[entry.path().filename().string()] = readWhole(entry.path());
  state->tracing = true;
}

const std::vector<FaultVfs::Change>& FaultVfs::changes() const { return state->changes; }

FaultVfs::Image FaultVfs::killImage(std::size_t applied) const {
  Image image = state->base;
  for (std::size_t i = 0; i < applied && i < state->changes.size(); ++i)
    apply(image, state->changes[i], state->changes[i].bytes.size());
  return image;
}

FaultVfs::Image FaultVfs::powerCutImage(std::size_t applied, bool tornTail) const {
  applied = std::min(applied, state->changes.size());
  // A change lasts when its file was synced after it (a removal lasts at once).
  std::vector<bool> lasts(applied, false);
  std::map<std::string, bool> syncedLater;
  for (std::size_t i = applied; i-- > 0;) {
    const Change& change = state->changes[i];
    if (change.type == Change::Type::sync) syncedLater[change.file] = true;
    lasts[i] = change.type == Change::Type::remove || syncedLater[change.file];
  }
  std::size_t lastUnsynced = applied;
  for (std::size_t i = 0; i < applied; ++i)
    if (!lasts[i] && state->changes[i].type == Change::Type::write) lastUnsynced = i;
  Image image = state->base;
  for (std::size_t i = 0; i < applied; ++i) {
    const Change& change = state->changes[i];
    if (lasts[i])
      apply(image, change, change.bytes.size());
    else if (tornTail)
      apply(image, change, i == lastUnsynced ? change.bytes.size() / 2 : change.bytes.size());
  }
  return image;
}

void FaultVfs::materialize(const Image& image, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const auto& [name, bytes] : image) std::ofstream(folder / name, std::ios::binary) << bytes;
}

}  // namespace qv::test
