// Rates without a termios constant are set through the kernel's termios2
// interface. It lives in a file of its own because its header declares a
// struct termios of its own that clashes with the C library's.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cstdint>

namespace serial::detail {

bool setCustomSpeed(int fd, std::int32_t baud) {
    struct termios2 attributes {};
    if (ioctl(fd, TCGETS2, &attributes) != 0) return false;
    attributes.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    attributes.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    attributes.c_ispeed = static_cast<speed_t>(baud);
    attributes.c_ospeed = static_cast<speed_t>(baud);
    return ioctl(fd, TCSETS2, &attributes) == 0;
}

}  // namespace serial::detail
