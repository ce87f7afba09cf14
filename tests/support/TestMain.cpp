// Every test program's main. It first leaves the mark the test runner looks
// for (tools/wine-test.sh): a run that fails without it never got this far.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (const char* mark = std::getenv("TEST_MAIN_REACHED"))
        if (std::FILE* file = std::fopen(mark, "w"))
            std::fclose(file);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
