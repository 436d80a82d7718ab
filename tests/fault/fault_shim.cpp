// A preload library for tests of the real program: makes chosen system calls
// on chosen files fail, as a failing disk or network would. The rules come
// from the environment variable MERO_FAULTS, separated by commas:
//
//   CALL:NAME:N:ERRNO     the N-th CALL on a file named NAME fails with ERRNO
//   CALL:NAME:N+:ERRNO    the N-th and every later one fails
//
// CALL is read, write, fsync or lock (an fcntl lock request); NAME is the
// last component of the path the file was opened by (a NAME ending in '*'
// stands for every name it begins); ERRNO is EIO, ENOSPC,
// EFBIG, ENOLCK or EACCES. Counts run per rule, over every file of that name.
#undef _FORTIFY_SOURCE  // the wrappers below are the real definitions
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Puts functions of the same names in front of the C library's, each passing its call on to the
// real one. The open wrappers note the last path component for each descriptor, and close clears
// it. The read, write, fsync and lock wrappers first ask Fails, which finds the descriptor's name,
// counts the call against the matching rules and, when one is due, sets errno so that the wrapper
// returns -1 without making the call. All of them share one State, whose rules are read once, on
// first need.
enum class Call { Read, Write, Fsync, Lock };

struct Rule {
  Call call;
  std::string name;
  long nth = 1;
  bool onwards = false;
  int error = EIO;
  // Matching calls so far, whether or not they failed; nth is compared with this.
  long seen = 0;
};

struct State {
  bool loaded = false;
  std::vector<Rule> rules;
  // An empty entry means that the descriptor is not followed: it was closed, or not opened through
  // these wrappers.
  std::vector<std::string> names;  // by descriptor: the name it was opened by
};

// Built on first use, since a wrapper can be called before this library's own global objects would
// have been constructed.
State& S() {
  static State state;
  return state;
}

int ErrnoNamed(const std::string& name) {
  if (name == "ENOSPC") return ENOSPC;
  if (name == "EFBIG") return EFBIG;
  if (name == "ENOLCK") return ENOLCK;
  if (name == "EACCES") return EACCES;
  // Any other name, misspelt ones included, falls back to EIO.
  return EIO;
}

bool CallNamed(const std::string& name, Call& call) {
  if (name == "read") call = Call::Read;
  else if (name == "write") call = Call::Write;
  else if (name == "fsync") call = Call::Fsync;
  else if (name == "lock") call = Call::Lock;
  else return false;
  return true;
}

// Empty parts are kept, so "a::b" gives three. Load relies on this to tell a rule with exactly
// four fields from a malformed one.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = s.find(sep, start)) != std::string::npos; start = at + 1) {
    parts.push_back(s.substr(start, at - start));
  }
  parts.push_back(s.substr(start));
  return parts;
}

void Load() {
  State& s = S();
  if (s.loaded) return;
  // Marked before the variable is read, so that an unset variable is also looked up only once.
  s.loaded = true;
  const char* faults = std::getenv("MERO_FAULTS");
  if (faults == nullptr) return;
  for (const std::string& text : Split(faults, ',')) {
    const std::vector<std::string> f = Split(text, ':');
    Rule rule;
    // A rule with the wrong number of fields or an unknown call is skipped without a message, and
    // the others still apply.
    if (f.size() != 4 || !CallNamed(f[0], rule.call)) continue;
    rule.name = f[1];
    rule.onwards = !f[2].empty() && f[2].back() == '+';
    // atol stops at the plus sign, so "3+" gives 3 here while onwards is already set from the last
    // character.
    rule.nth = std::atol(f[2].c_str());
    rule.error = ErrnoNamed(f[3]);
    s.rules.push_back(rule);
  }
}

void Remember(int fd, const char* path) {
  // A failed open has no descriptor to note.
  if (fd < 0 || path == nullptr) return;
  Load();
  State& s = S();
  const char* slash = std::strrchr(path, '/');
  // "/tmp/a/L.TXT" is noted as "L.TXT"; a path without a slash is taken whole.
  const std::string name = slash != nullptr ? slash + 1 : path;
  // Grows just far enough for this descriptor; any slots skipped over hold empty names and so
  // match no rule.
  if (static_cast<std::size_t>(fd) >= s.names.size()) s.names.resize(static_cast<std::size_t>(fd) + 1);
  s.names[static_cast<std::size_t>(fd)] = name;
}

void Forget(int fd) {
  State& s = S();
  if (fd >= 0 && static_cast<std::size_t>(fd) < s.names.size()) s.names[static_cast<std::size_t>(fd)].clear();
}

// True (errno set) when this call on fd is to fail.
bool Fails(Call call, int fd) {
  Load();
  State& s = S();
  if (fd < 0 || static_cast<std::size_t>(fd) >= s.names.size()) return false;
  const std::string& name = s.names[static_cast<std::size_t>(fd)];
  if (name.empty()) return false;
  for (Rule& rule : s.rules) {
    // For "WEEK*" only the first four characters are compared, so "WEEK1.TXT" matches; a lone star
    // matches every noted name.
    const bool prefix = !rule.name.empty() && rule.name.back() == '*';
    const bool named = prefix ? name.compare(0, rule.name.size() - 1, rule.name, 0, rule.name.size() - 1) == 0
                              : name == rule.name;
    if (rule.call != call || !named) continue;
    // Counted before the comparison, so the first matching call is number 1. With N = 2 the first
    // call passes, the second fails and the third passes again, unless the rule runs onwards. The
    // first rule that fires ends the loop, so rules after it do not count that call.
    ++rule.seen;
    if (rule.seen == rule.nth || (rule.onwards && rule.seen > rule.nth)) {
      errno = rule.error;
      return true;
    }
  }
  return false;
}

// RTLD_NEXT searches the libraries loaded after this one, which gives the real function; a plain
// lookup could find the wrapper again and recurse. F is the function's type, as dlsym returns an
// untyped pointer.
template <typename F>
F Next(const char* symbol) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, symbol));
}

// Only the command is looked at, so a request that releases a lock counts as well as one that
// takes it, while F_GETLK goes straight through.
bool IsLockRequest(int cmd) {
  return cmd == F_SETLK || cmd == F_SETLKW || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW;
}

}  // namespace

extern "C" {

// The mode argument exists only when a file may be created, so it is read only then. O_TMPFILE
// shares a bit with O_DIRECTORY, which is why its whole value is compared rather than tested for
// being non-zero.
#define MERO_OPEN(fn)                                                      \
  int fn(const char* path, int flags, ...) {                               \
    static auto real = Next<int (*)(const char*, int, ...)>(#fn);          \
    mode_t mode = 0;                                                       \
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {      \
      va_list args;                                                        \
      va_start(args, flags);                                               \
      mode = static_cast<mode_t>(va_arg(args, int));                       \
      va_end(args);                                                        \
    }                                                                      \
    const int fd = real(path, flags, mode);                                \
    Remember(fd, path);                                                    \
    return fd;                                                             \
  }
// A program may be linked to either name, depending on how it was built for large files, so both
// are covered.
MERO_OPEN(open)
MERO_OPEN(open64)

#define MERO_OPENAT(fn)                                                    \
  int fn(int dir, const char* path, int flags, ...) {                      \
    static auto real = Next<int (*)(int, const char*, int, ...)>(#fn);     \
    mode_t mode = 0;                                                       \
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {      \
      va_list args;                                                        \
      va_start(args, flags);                                               \
      mode = static_cast<mode_t>(va_arg(args, int));                       \
      va_end(args);                                                        \
    }                                                                      \
    const int fd = real(dir, path, flags, mode);                           \
    Remember(fd, path);                                                    \
    return fd;                                                             \
  }
MERO_OPENAT(openat)
MERO_OPENAT(openat64)

int close(int fd) {
  static auto real = Next<int (*)(int)>("close");
  // Forgotten before the real close: once released, the number can be given to another open at
  // once, and clearing afterwards could wipe the new file's name.
  Forget(fd);
  return real(fd);
}

ssize_t read(int fd, void* buf, size_t n) {
  static auto real = Next<ssize_t (*)(int, void*, size_t)>("read");
  // Decided before the real call, so a failed read takes no bytes and leaves the file position
  // where it was.
  if (Fails(Call::Read, fd)) return -1;
  return real(fd, buf, n);
}

// Reads at a given offset count towards the same "read" rules as plain ones.
#define MERO_PREAD(fn)                                                     \
  ssize_t fn(int fd, void* buf, size_t n, off_t at) {                      \
    static auto real = Next<ssize_t (*)(int, void*, size_t, off_t)>(#fn);  \
    if (Fails(Call::Read, fd)) return -1;                                  \
    return real(fd, buf, n, at);                                           \
  }
MERO_PREAD(pread)
MERO_PREAD(pread64)

ssize_t write(int fd, const void* buf, size_t n) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
  // Nothing reaches the file when the rule fires; partial writes are not imitated.
  if (Fails(Call::Write, fd)) return -1;
  return real(fd, buf, n);
}

#define MERO_PWRITE(fn)                                                          \
  ssize_t fn(int fd, const void* buf, size_t n, off_t at) {                      \
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>(#fn);  \
    if (Fails(Call::Write, fd)) return -1;                                       \
    return real(fd, buf, n, at);                                                 \
  }
MERO_PWRITE(pwrite)
MERO_PWRITE(pwrite64)

int fsync(int fd) {
  static auto real = Next<int (*)(int)>("fsync");
  // The real flush is skipped, but data written earlier stays with the system.
  if (Fails(Call::Fsync, fd)) return -1;
  return real(fd);
}

// The third argument is an integer or a pointer depending on the command, so it is carried at
// pointer width and handed on untouched. Commands other than lock requests are not counted.
#define MERO_FCNTL(fn)                                                     \
  int fn(int fd, int cmd, ...) {                                           \
    static auto real = Next<int (*)(int, int, ...)>(#fn);                  \
    va_list args;                                                          \
    va_start(args, cmd);                                                   \
    void* arg = va_arg(args, void*);                                       \
    va_end(args);                                                          \
    if (IsLockRequest(cmd) && Fails(Call::Lock, fd)) return -1;            \
    return real(fd, cmd, arg);                                             \
  }
MERO_FCNTL(fcntl)
MERO_FCNTL(fcntl64)

}  // extern "C"
