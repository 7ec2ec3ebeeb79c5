// Stand-in lobby program. Writes its arguments, the program path first, one per record, each
// record ended by a NUL byte, to $LOBBY_STANDIN_RECORD (created anew, 0600), so a test can
// compare them byte for byte whatever they hold.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    const char* record = std::getenv("LOBBY_STANDIN_RECORD");
    if (!record || !*record) return 2;
    std::string text;
    for (int i = 0; i < argc; ++i) {
        text += argv[i];
        text += '\0';
    }
    int fd = open(record, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return 1;
    bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
    close(fd);
    return ok ? 0 : 1;
}
