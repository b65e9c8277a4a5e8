// The coaches' roster-entry program. Until its frame exists it only says so.
#include <cstdio>

int main()
{
    std::puts("Mirrowell (roster): the roster frame is not built yet in this version.");
    return 0;
}
