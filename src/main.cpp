// Command line, start-up and the choice of front end.
#include <cstdio>

int main() {
  std::puts("mero: not built yet");
  return 0;
}
