/*
 * Checks that one folder has at most one live claim: a second claim gets null and signals the
 * first holder, and destroying the holder frees the folder.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "single_instance.h"

namespace kavrix {
namespace {

TEST(SingleInstanceTest, ASecondClaimOnTheFolderIsRefusedAndBringsTheFirstForward) {
  // The request travels through a local socket, so this test needs an event loop.
  int argc = 1;
  // QCoreApplication keeps using argc and argv, so they are locals that outlive it.
  char name[] = "single_instance_test";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::unique_ptr<SingleInstance> first = SingleInstance::claim(folder.path());
  ASSERT_NE(first, nullptr);
  // The spy must listen before the second claim, or it could miss the signal.
  QSignalSpy activations(first.get(), &SingleInstance::activationRequested);

  EXPECT_EQ(SingleInstance::claim(folder.path()), nullptr);
  EXPECT_TRUE(activations.wait(5000));
}

TEST(SingleInstanceTest, OtherFoldersAndAReleasedFolderCanBeClaimed) {
  QTemporaryDir folder;
  QTemporaryDir other;
  ASSERT_TRUE(folder.isValid() && other.isValid());
  std::unique_ptr<SingleInstance> first = SingleInstance::claim(folder.path());
  ASSERT_NE(first, nullptr);
  EXPECT_NE(SingleInstance::claim(other.path()), nullptr);

  // The claim lasts as long as its object.
  first.reset();
  EXPECT_NE(SingleInstance::claim(folder.path()), nullptr);
}

}  // namespace
}  // namespace kavrix
