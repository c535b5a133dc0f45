#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    std::puts("usage: gemfall-sim LEVEL.json [--seed N] [--input FILE] [--bot none|random] [--until SECONDS] [--trace FILE]");
    return argc < 2 ? 2 : 0;
  }
  std::fprintf(stderr, "gemfall-sim: levels cannot be simulated yet\n");
  return 2;
}
