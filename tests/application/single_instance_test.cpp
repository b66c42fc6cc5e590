/*
 * Checks that a folder can be claimed by one live instance at a time, and that a refused claim
 * asks the holder to come forward.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "single_instance.h"

namespace kavrix {
namespace {

TEST(SingleInstanceTest, ASecondClaimOnTheFolderIsRefusedAndBringsTheFirstForward) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::unique_ptr<SingleInstance> first = SingleInstance::claim(folder.path());
    ASSERT_NE(first, nullptr);
    QSignalSpy activations(first.get(), &SingleInstance::activationRequested);

    EXPECT_EQ(SingleInstance::claim(folder.path()), nullptr);
    // wait reacts only to signals emitted after it starts, so the request arrives through the
    // event loop, within five seconds.
    EXPECT_TRUE(activations.wait(5000));
}

TEST(SingleInstanceTest, OtherFoldersAndAReleasedFolderCanBeClaimed) {
    QTemporaryDir folder;
    QTemporaryDir other;
    ASSERT_TRUE(folder.isValid() && other.isValid());
    std::unique_ptr<SingleInstance> first = SingleInstance::claim(folder.path());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(SingleInstance::claim(other.path()), nullptr);

    // Destroying the object is what releases the folder.
    first.reset();
    EXPECT_NE(SingleInstance::claim(folder.path()), nullptr);
}

}  // namespace
}  // namespace kavrix
