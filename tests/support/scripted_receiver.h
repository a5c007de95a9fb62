#pragma once

#include "common/handheld/wand_link.h"
#include "platform/files.h"

namespace kx::test
{

// Plays the Dolphin terminal's file transfer: the test steps the states and delivers the file.
class ScriptedReceiver : public common::HandheldFileReceiver
{
public:
    void open(int portNumber) override
    {
        opened = true;
        port = portNumber;
    }
    void close() override { opened = false; }
    void receive(const QString& path) override { receiving = path; }
    void cancel() override { cancelled = true; }

    void step(int state) { emit stateChanged(state); }
    void deliver(const QByteArray& bytes) { files::replaceFileAsNamed(receiving, bytes); }
    // A whole transfer: the file arrives, then the states run to 0.
    void transfer(const QByteArray& bytes, std::initializer_list<int> states = {1, 3, 4, 7, 0})
    {
        deliver(bytes);
        for (int s : states)
            step(s);
    }

    bool opened = false;
    bool cancelled = false;
    int port = 0;
    QString receiving;
};

} // namespace kx::test
