/*
 * Starts several threads that draw time stamps together and checks that no value turns up twice
 * and that each thread sees its own in order.
 */
#include "sources/reading_stamps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace kavrix {
namespace {

// Batch readers take their stamps at once; one shared stamp would make two sheets share cache files.
TEST(ReadingStamps, ReadersTakingStampsAtOnceNeverShareOne) {
    constexpr int kReaders = 8;
    constexpr int kStampsPerReader = 2000;
    std::vector<std::vector<std::int64_t>> stamps(kReaders);
    std::vector<std::thread> readers;
    for (int reader = 0; reader < kReaders; ++reader) {
        // Each thread appends to its own inner vector and the outer one is already at full size,
        // so no lock is needed.
        readers.emplace_back([&stamps, reader] {
            for (int i = 0; i < kStampsPerReader; ++i) stamps[reader].push_back(microsSinceEpoch());
        });
    }
    for (std::thread& reader : readers) reader.join();

    std::set<std::int64_t> distinct;
    for (const std::vector<std::int64_t>& own : stamps) {
        // is_sorted lets equal neighbours pass; repeats show up in the set's size, which must
        // reach 8 * 2000 = 16000.
        EXPECT_TRUE(std::is_sorted(own.begin(), own.end()));
        distinct.insert(own.begin(), own.end());
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kReaders * kStampsPerReader));
}

}  // namespace
}  // namespace kavrix
