// The tournament program. Until the main frame exists it only says so.
#include <cstdio>

int main()
{
    std::puts("Korvath (krv7): the main frame is not built yet in this version.");
    return 0;
}
