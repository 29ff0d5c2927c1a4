#include "platform/SharedSection.h"
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QUuid>

#include <gtest/gtest.h>

#include <cstring>

namespace {
QString uniqueName() {
    return "brevalon-test-" + QUuid::createUuid().toString(QUuid::Id128);
}
} // namespace

TEST(SharedSection, LivesWhileAnyHolderKeepsIt) {
    const QString name = uniqueName();
    SharedSection first, second, third;

    ASSERT_EQ(first.createOrOpen(name, 8), SharedSection::OpenResult::Created);
    ASSERT_NE(first.data(), nullptr);
    std::memcpy(first.data(), "\x01\x02\x03\x04\x05\x06\x07\x08", 8);

    ASSERT_EQ(second.createOrOpen(name, 8), SharedSection::OpenResult::Existed);
    EXPECT_EQ(std::memcmp(second.data(), "\x01\x02\x03\x04\x05\x06\x07\x08", 8), 0);

    first.close();
    ASSERT_EQ(third.createOrOpen(name, 8), SharedSection::OpenResult::Existed);
    third.close();
    second.close();

    // The last holder took it away; the next one starts from zeros.
    ASSERT_EQ(first.createOrOpen(name, 8), SharedSection::OpenResult::Created);
    EXPECT_EQ(std::memcmp(first.data(), "\0\0\0\0\0\0\0\0", 8), 0);
}

TEST(SharedSection, NamesComeFromTheExecutablePathWithoutSeparators) {
    EXPECT_EQ(MappingNameFor("/opt/Brevalon Clock/brevalon"), "optBrevalon Clockbrevalon");
    // Names beyond what the system takes still work and stay distinct.
    const QString longName = QString(300, u'a');
    SharedSection a, b;
    EXPECT_EQ(a.createOrOpen(longName + "1", 8), SharedSection::OpenResult::Created);
    EXPECT_EQ(b.createOrOpen(longName + "2", 8), SharedSection::OpenResult::Created);
}
