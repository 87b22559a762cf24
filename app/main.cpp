// The desktop and headless entry point.
#include <cstdio>

int main() {
    std::puts("Quillo Farm");
    return 0;
}
