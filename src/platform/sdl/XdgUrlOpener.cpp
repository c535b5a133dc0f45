#include "platform/sdl/XdgUrlOpener.h"

#include <fcntl.h>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Log.h"

namespace gf {

bool XdgUrlOpener::launch(const std::string& url) {
  // Fork twice so that the browser is nobody's zombie and the game never waits for it.
  const pid_t child = fork();
  if (child < 0) {
    Log::error("the address cannot be opened (fork failed)");
    return false;
  }
  if (child == 0) {
    if (fork() == 0) {
      setsid();
      const int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
      }
      char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
      execvp(argv[0], argv);
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  Log::info("opening " + url);
  return true;
}

}  // namespace gf
