# Sourced by the tools' scripts: `need PACKAGE COMMAND` installs Debian's PACKAGE when COMMAND
# is missing (as root), or says how to and exits 1. Messages start with the script's name.
need() {
  local pkg=$1 cmd=$2
  command -v "$cmd" >/dev/null && return 0
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -qq && apt-get install -y -qq --no-install-recommends "$pkg" >/dev/null
  else
    echo "$(basename "$0" .sh): install $pkg (apt-get install $pkg)" >&2
    exit 1
  fi
}
