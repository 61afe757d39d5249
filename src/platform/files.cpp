// The files of the run: the map copy and the page. Writes go straight to the
// file so that a page keeps every line written, whatever ends the run.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// One slot per File value: fd -1 marks it closed, and the two flags record which open mode
// succeeded, so read_bytes and write_bytes can answer 75 when a call does not match that mode.
struct OpenFile {
  int fd = -1;
  bool readable = false;
  bool writable = false;
  // Reads are served from a buffer: the map is read a few bytes at a time.
  std::vector<unsigned char> buffer;
  std::size_t buffer_pos = 0;
  std::size_t buffer_end = 0;
};

// Indexed by the File value; close_file resets a slot to OpenFile{}.
std::array<OpenFile, kFileCount> files;
// Optional hooks installed by set_file_faults; while this is null, every call goes straight to the
// system.
const FileFaults* faults = nullptr;

OpenFile& slot(File f) { return files[static_cast<int>(f)]; }

int injected_open(File f, const std::string& name, int attempt) {
  return faults && faults->open ? faults->open(f, name, attempt) : 0;
}

// A code from a hook takes the place of errno, and nothing is opened. The attempt number lets a
// hook fail one particular try: 0 to 2 are open_binary's three modes, and 3 is open_output.
int try_open(File f, const std::string& name, int attempt, int flags, int* err) {
  if (int e = injected_open(f, name, attempt)) {
    *err = e;
    return -1;
  }
  const int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) *err = errno;
  return fd;
}

}  // namespace

void set_file_faults(const FileFaults* f) { faults = f; }

// Maps errno to the tool's codes: permission and busy errors give 70, a missing path gives 76,
// device errors give 68, and anything else gives 53.
int open_error_code(int err) {
  switch (err) {
    case EACCES: case EPERM: case EROFS: case ETXTBSY: case EBUSY: return 70;
    case ENOENT: case ENOTDIR: return 76;
    case ENXIO: case ENODEV: case EIO: return 68;
    default: return 53;
  }
}

int read_error_code(int err) { return (err == EACCES || err == EPERM) ? 70 : 75; }
int write_error_code(int err) { return (err == EACCES || err == EPERM) ? 70 : 75; }

// Returns false with the target untouched when the source is missing, is not a regular file, or
// fails its first read. After that point the target has been truncated.
bool copy_file(const std::string& from, const std::string& to) {
  if (faults && faults->copy && !faults->copy(from, to)) return false;
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return false;
  }
  // The target is touched only once the source has given its first bytes.
  std::vector<char> chunk(1 << 16);
  ssize_t n = ::read(in, chunk.data(), chunk.size());
  if (n < 0) {
    ::close(in);
    return false;
  }
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  // Each chunk is written in full across short writes before the next read. A write that returns 0
  // or less, a failed read, or a failed close of the target makes the result false.
  while (ok && n > 0) {
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, chunk.data() + done, static_cast<std::size_t>(n - done));
      if (w <= 0) ok = false; else done += w;
    }
    if (ok) n = ::read(in, chunk.data(), chunk.size());
    if (n < 0) ok = false;
  }
  ::close(in);
  if (::close(out) != 0) ok = false;
  return ok;
}

// Falls back from read-write to read-only to write-only. Only the last attempt's errno picks the
// code. A success starts with an empty 64 KiB read buffer.
int open_binary(File f, const std::string& name) {
  close_file(f);
  int err = 0;
  OpenFile& o = slot(f);
  int fd = try_open(f, name, 0, O_RDWR | O_CREAT, &err);
  if (fd >= 0) {
    o.readable = o.writable = true;
  } else if ((fd = try_open(f, name, 1, O_RDONLY, &err)) >= 0) {
    o.readable = true;
  } else if ((fd = try_open(f, name, 2, O_WRONLY | O_CREAT, &err)) >= 0) {
    o.writable = true;
  } else {
    return open_error_code(err);
  }
  o.fd = fd;
  o.buffer.resize(1 << 16);
  o.buffer_pos = o.buffer_end = 0;
  return 0;
}

int open_output(File f, const std::string& name) {
  close_file(f);
  int err = 0;
  // Truncates the file and gives it no buffer, and the slot stays unreadable.
  const int fd = try_open(f, name, 3, O_WRONLY | O_CREAT | O_TRUNC, &err);
  if (fd < 0) return open_error_code(err);
  OpenFile& o = slot(f);
  o.fd = fd;
  o.writable = true;
  return 0;
}

int read_bytes(File f, void* into, int count, int* delivered) {
  *delivered = 0;
  OpenFile& o = slot(f);
  if (o.fd < 0) return 52;
  if (!o.readable) return 75;
  if (faults && faults->read) {
    if (int e = faults->read(f)) return read_error_code(e);
  }
  auto* out = static_cast<unsigned char*>(into);
  // Fast path: the buffer already holds all requested bytes, so no system call is made.
  if (o.buffer_end - o.buffer_pos >= static_cast<std::size_t>(count)) {  // the usual case
    const unsigned char* from = o.buffer.data() + o.buffer_pos;
    switch (count) {  // the field widths, copied without a call
      case 4: std::memcpy(out, from, 4); break;
      case 2: std::memcpy(out, from, 2); break;
      case 1: *out = *from; break;
      default: std::memcpy(out, from, static_cast<std::size_t>(count));
    }
    o.buffer_pos += static_cast<std::size_t>(count);
    *delivered = count;
    return 0;
  }
  // Slow path, one byte at a time with refills. Example: with 1 byte buffered, count 4, and the
  // file ending there, *delivered is 1 and the result is 0.
  while (*delivered < count) {
    if (o.buffer_pos == o.buffer_end) {
      const ssize_t n = ::read(o.fd, o.buffer.data(), o.buffer.size());
      if (n < 0) return read_error_code(errno);
      if (n == 0) break;  // end of file: the caller fills with zeros
      o.buffer_pos = 0;
      o.buffer_end = static_cast<std::size_t>(n);
    }
    out[(*delivered)++] = o.buffer[o.buffer_pos++];
  }
  return 0;
}

int write_bytes(File f, std::string_view bytes) {
  OpenFile& o = slot(f);
  if (o.fd < 0) return 52;
  if (!o.writable) return 75;
  std::size_t count = bytes.size();
  if (faults && faults->write) {
    // A hook may lower count. A shortened write then ends with done below bytes.size() and returns
    // 75.
    if (int e = faults->write(f, &count)) return write_error_code(e);
  }
  std::size_t done = 0;
  while (done < count) {
    const ssize_t w = ::write(o.fd, bytes.data() + done, count - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return write_error_code(errno);
    }
    if (w == 0) break;
    done += static_cast<std::size_t>(w);
  }
  return done == bytes.size() ? 0 : 75;
}

void close_file(File f) {
  OpenFile& o = slot(f);
  if (o.fd >= 0) ::close(o.fd);
  // Resetting the slot also releases the buffer and clears both mode flags. On a closed slot,
  // nothing else happens.
  o = OpenFile{};
}

void close_all_files() {
  for (int i = 0; i < kFileCount; ++i) close_file(static_cast<File>(i));
}

bool is_open(File f) { return slot(f).fd >= 0; }

}  // namespace platform
