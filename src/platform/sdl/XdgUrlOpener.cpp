#include "platform/sdl/XdgUrlOpener.h"

#include <fcntl.h>
#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/TextClip.h"

namespace gf {

bool XdgUrlOpener::launch(const std::string& url) {
  // Fork twice so that the browser is nobody's zombie and the game never waits for it. A
  // pipe closed on exec tells whether the opener really started: nothing comes through when
  // exec succeeded, the error number when it failed (or the second fork did).
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    Log::error(std::string("the address cannot be opened (") + std::strerror(errno) + ")");
    return false;
  }
  const pid_t child = fork();
  if (child < 0) {
    const int err = errno;
    ::close(report[0]);
    ::close(report[1]);
    Log::error(std::string("the address cannot be opened (fork failed: ") + std::strerror(err) + ")");
    return false;
  }
  if (child == 0) {
    ::close(report[0]);
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      setsid();
      const int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
      }
      char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
      execvp(argv[0], argv);
    }
    if (grandchild > 0) _exit(0);  // the child is done; the grandchild runs on
    const int err = errno;
    [[maybe_unused]] const ssize_t n = ::write(report[1], &err, sizeof err);
    _exit(127);
  }
  ::close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t got = 0;
  while ((got = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (got == ssize_t(sizeof err)) {
    Log::error("the address cannot be opened: " + program + " could not be started (" + std::strerror(err) + ")");
    return false;
  }
  Log::info("opening " + clipText(url, 200));
  return true;
}

}  // namespace gf
