#include <cstdio>
int main() {
  std::puts("gemfall: the window is not built yet");
  return 0;
}
