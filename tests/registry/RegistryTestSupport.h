// A private, empty settings store for each test, and direct access to its file.
#pragma once

#include "registry/RegistryFile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class PrivateStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        previous_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", previous_); }

    QString storePath() const { return reg::RegistryFilePath(); }

    QByteArray storeBytes() const
    {
        QFile f(storePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void writeStore(const QByteArray &text) const { reg::ReplaceFileAtomically(storePath(), text); }

    // A store holding one hand-edited section of the settings key.
    void writeSection(const char *section, const QByteArray &valueLines) const
    {
        writeStore(QByteArray("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Orvane\\Pictarn\\")
                   + section + "]\n" + valueLines + "\n");
    }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};
