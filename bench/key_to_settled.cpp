// Key to settled screen: the real program runs the demo lesson on a pseudo-terminal; for each key
// the time from writing it to the last byte of the screen it causes. The screen has settled when
// nothing more comes for longer than any wait of the program's own (that silence is not counted);
// keys are pressed just after the clock has ticked, so its next tick does not count either.
// Reference, measured in the same run: a byte's round trip through a pseudo-terminal to a child
// that only echoes it. Counters: the median and 90th percentile in microseconds and the median's
// ratio to the reference.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kQuietMs = 150;  // no output for this long: the screen has settled
constexpr int kSamples = 30;
constexpr auto kTick = std::chrono::milliseconds(1000);  // the clock's update interval

struct Child {
  pid_t pid = -1;
  int fd = -1;
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (fd >= 0) close(fd);
  }
};

void Write(int fd, std::string_view s) {
  while (!s.empty()) {
    const ssize_t n = write(fd, s.data(), s.size());
    if (n <= 0) return;
    s.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Reads until nothing comes for quietMs; returns the time the last byte arrived (or start when
// none came within firstMs).
Clock::time_point ReadUntilQuiet(int fd, Clock::time_point start, int firstMs, int quietMs) {
  Clock::time_point last = start;
  bool any = false;
  char buf[65536];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int wait = any ? quietMs : firstMs;
    if (poll(&p, 1, wait) <= 0) return last;
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return last;
    last = Clock::now();
    any = true;
  }
}

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct Figures {
  double median = 0, p90 = 0;
};

Figures Summarise(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return {};
  return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 9 / 10)]};
}

// The reference: one byte there and back through a pseudo-terminal.
double EchoMedianUs() {
  static const double median = [] {
    Child c;
    c.pid = forkpty(&c.fd, nullptr, nullptr, nullptr);
    if (c.pid == 0) {
      termios t{};
      tcgetattr(0, &t);
      cfmakeraw(&t);
      tcsetattr(0, TCSANOW, &t);
      char ch;
      while (read(0, &ch, 1) == 1)
        if (write(1, &ch, 1) != 1) break;
      _exit(0);
    }
    ReadUntilQuiet(c.fd, Clock::now(), 200, 25);
    std::vector<double> samples;
    for (int i = 0; i < kSamples; ++i) {
      const Clock::time_point t0 = Clock::now();
      Write(c.fd, "x");
      pollfd p{c.fd, POLLIN, 0};
      if (poll(&p, 1, 1000) <= 0) break;
      char buf[16];
      if (read(c.fd, buf, sizeof buf) <= 0) break;
      samples.push_back(Microseconds(Clock::now() - t0));
    }
    return Summarise(samples).median;
  }();
  return median;
}

// The program measured: the one built beside this benchmark, or MERO_BENCH_BINARY (to compare
// with another build; its demo lesson is taken from beside it).
std::string Binary() {
  const char* other = std::getenv("MERO_BENCH_BINARY");
  return other && *other ? other : MERO_BINARY;
}

// The program on the demo lesson at 80 x 25, on its first page once it has settled.
void StartDemo(Child& c, const std::filesystem::path& dir) {
  const std::string binary = Binary();
  std::filesystem::create_directories(dir / "site" / "DATA");
  std::ofstream(dir / "site" / "MEROCONF") << "BENCH\n";
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  c.pid = forkpty(&c.fd, nullptr, nullptr, &ws);
  if (c.pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(1);
    setenv("TERM", "xterm-256color", 1);
    const std::string site = (dir / "site").string();
    const std::string demo = std::filesystem::path(binary).parent_path() / "DEMO.TXT";
    execl(binary.c_str(), binary.c_str(), "-MERO", site.c_str(), demo.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ReadUntilQuiet(c.fd, Clock::now(), 5000, 300);
}

// Each sample presses the keys of a round in turn (a round leaves the screen as it found it) and
// times the key named by measured.
void KeyToSettled(benchmark::State& state, std::vector<std::string> round, std::size_t measured) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("mero-bench-keys-" + std::to_string(getpid()));
  std::vector<double> samples;
  for (auto _ : state) {
    Child c;
    StartDemo(c, dir);
    const auto roundTime = std::chrono::milliseconds(static_cast<int>(round.size()) * (kQuietMs + 50));
    while (samples.size() < static_cast<std::size_t>(kSamples)) {
      // The clock's tick: the screen is idle, so the next output is the clock's.
      const Clock::time_point tick = ReadUntilQuiet(c.fd, Clock::now(), 1500, 20);
      while (Clock::now() + roundTime < tick + kTick - std::chrono::milliseconds(50)) {
        for (std::size_t k = 0; k < round.size(); ++k) {
          const Clock::time_point t0 = Clock::now();
          Write(c.fd, round[k]);
          const Clock::time_point last = ReadUntilQuiet(c.fd, t0, 1000, kQuietMs);
          if (k == measured) samples.push_back(Microseconds(last - t0));
        }
      }
    }
    Write(c.fd, "\x1b[18~");  // F7: leave the lesson
  }
  std::filesystem::remove_all(dir);
  const Figures f = Summarise(samples);
  const double echo = EchoMedianUs();
  state.counters["median_us"] = f.median;
  state.counters["p90_us"] = f.p90;
  state.counters["echo_us"] = echo;
  state.counters["ratio"] = echo > 0 ? f.median / echo : 0;
}

// F10 opens the menu, Esc closes it; Tab moves between the page and the buttons; PgUp on the
// page's first row opens the history, Alt-G goes back; Alt-F opens the File menu.
BENCHMARK_CAPTURE(KeyToSettled, F10, std::vector<std::string>{"\x1b[21~", "\x1b"}, 0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeyToSettled, Esc, std::vector<std::string>{"\x1b[21~", "\x1b"}, 1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeyToSettled, AltF, std::vector<std::string>{"\x1b" "f", "\x1b"}, 0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeyToSettled, Tab, std::vector<std::string>{"\t"}, 0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeyToSettled, PgUp, std::vector<std::string>{"\x1b[5~", "\x1bg"}, 0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeyToSettled, AltG, std::vector<std::string>{"\x1b[5~", "\x1bg"}, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
