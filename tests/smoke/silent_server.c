/* Test helper: a loopback server that accepts every connection and never answers, for a
 * request that never ends. Prints its port as the first line, then one line "accepted" per
 * connection. Runs until it is killed. */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

int main(void) {
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) return 1;
    struct sockaddr_in address;
    memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(listener, (struct sockaddr*)&address, sizeof address) != 0) return 1;
    if (listen(listener, 16) != 0) return 1;
    socklen_t length = sizeof address;
    if (getsockname(listener, (struct sockaddr*)&address, &length) != 0) return 1;
    printf("%d\n", ntohs(address.sin_port));
    fflush(stdout);
    for (;;) {
        /* Connections stay open, unread, until the process ends. */
        if (accept(listener, NULL, NULL) >= 0) {
            printf("accepted\n");
            fflush(stdout);
        }
    }
}
