#include "tests/media/Unprivileged.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// capget/capset act on the calling thread alone, which is what is wanted here.
bool Get(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capget, &header, data) == 0;
}

bool Set(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

FilePermissionsEnforced::FilePermissionsEnforced() {
  __user_cap_data_struct data[2]{};
  if (!Get(data)) return;
  if ((data[0].effective & kOverrides) == 0) {
    active_ = geteuid() != 0;  // an ordinary user already meets the permission bits
    return;
  }
  effective_[0] = data[0].effective;
  effective_[1] = data[1].effective;
  data[0].effective &= ~kOverrides;
  active_ = restore_ = Set(data);
}

FilePermissionsEnforced::~FilePermissionsEnforced() {
  if (!restore_) return;
  __user_cap_data_struct data[2]{};
  if (!Get(data)) return;
  data[0].effective = effective_[0];
  data[1].effective = effective_[1];
  Set(data);
}
