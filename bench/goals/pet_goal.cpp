// The .PET goal: SavePerformance in this process against the bare system
// calls a rewrite of the same bytes needs (read, write a temporary, sync,
// rename, sync the directory).
#include "pet_goal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "records/perf_record.h"
#include "records/perf_store.h"
#include "services/configuration.h"
#include "services/fatal.h"
#include "services/io_errors.h"

namespace mero::goals {
namespace {

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string ReadAll(const std::string& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return bytes;
}

// What any atomic rewrite of the file costs at least.
double BareRewrite(const std::string& directory, const std::string& path) {
  const double start = Now();
  const std::string bytes = ReadAll(path);
  const std::string temp = directory + "/.bare.tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  fsync(fd);
  close(fd);
  rename(temp.c_str(), (directory + "/BARE.PET").c_str());
  const int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  fsync(dir);
  close(dir);
  return Now() - start;
}

}  // namespace

PetFigures MeasurePetRewrite(const std::string& dataDirectory, long labels, int rounds) {
  InitErrorReporting();
  InitIOErrors();
  TConfigurationInput input;
  input.currentDirectory = dataDirectory;
  InitConfiguration(input);
  const std::string data = dataDirectory + "/";
  TPerfRecord record;
  LoadPerformance(record, data, "BENCH", "1", true);
  for (long n = 1; n <= labels; ++n) {
    const std::string label = ":Q" + std::to_string(n);
    for (const char* key : {"A", "B", "C"}) RecordAnswer(record, label, key, key[0] == 'A' ? 1 : 0);
  }
  // The first save writes the class file the timed ones read again.
  SavePerformance(record, data, "BENCH", "1");
  PetFigures f;
  struct stat st {};
  stat((data + "BENCH.PET").c_str(), &st);
  f.fileBytes = st.st_size;
  f.pair = MeasurePair(
      rounds,
      [&] {
        const double start = Now();
        SavePerformance(record, data, "BENCH", "1");
        return Now() - start;
      },
      [&] { return BareRewrite(dataDirectory, data + "BENCH.PET"); });
  return f;
}

}  // namespace mero::goals
