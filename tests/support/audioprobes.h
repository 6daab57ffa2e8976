#pragma once
// Files played through the audio program's real music or sound path by the probe child program
// (tests/support/audioprobe): some children at a time, each on SDL's silent driver, each under a
// hard bound of time after which it is killed and its case fails, so a file that hangs the
// mixer fails the test instead of stalling the suite. A child may be given an address-space
// limit, as the audio program sets itself one.

#include "support/scratchfolder.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace kalvon::testing {

struct ProbeRun {
    bool ended = false; // by itself, within the bound, with exit code 0
    std::string output;
};

struct ProbeOptions {
    // Far beyond the two seconds a child takes on a loaded machine: only a hang reaches it.
    int boundMs = 60000;
    // Children at once: each holds an audio device and, for MIDI, a sound font.
    size_t atOnce = 6;
    uint64_t addressSpace = 0; // bytes; 0: no limit of the test's own
};

// Runs the probe in `mode` over every file of `files` (each with a `name`, whose extension
// chooses the reader, and its `bytes`), written to `folder`, with `beep` as the next effect.
template <typename File>
std::vector<ProbeRun> runProbes(const char* mode, const std::vector<File>& files, const ScratchFolder& folder,
    const std::filesystem::path& beep, const ProbeOptions& options = {})
{
    std::vector<ProbeRun> runs(files.size());
    for (size_t first = 0; first < files.size(); first += options.atOnce) {
        std::vector<std::unique_ptr<QProcess>> probes;
        for (size_t i = first; i < std::min(files.size(), first + options.atOnce); ++i) {
            const std::filesystem::path file = folder.write(files[i].name, files[i].bytes);
            auto probe = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
            probe->setProcessEnvironment(env);
            probe->setProcessChannelMode(QProcess::MergedChannels);
            if (const uint64_t limit = options.addressSpace) {
                probe->setChildProcessModifier([limit] {
                    const rlimit bound{ rlim_t(limit), rlim_t(limit) };
                    if (::setrlimit(RLIMIT_AS, &bound) != 0)
                        std::_Exit(3);
                });
            }
            probe->start(QStringLiteral(KALVON_AUDIO_PROBE),
                { QString::fromLatin1(mode), QString::fromStdString(file.string()),
                    QString::fromStdString(beep.string()) });
            probes.push_back(std::move(probe));
        }
        // One bound for the children started together, however many of them hang.
        const QDeadlineTimer deadline(options.boundMs);
        for (size_t i = 0; i < probes.size(); ++i) {
            QProcess& probe = *probes[i];
            ProbeRun& run = runs[first + i];
            run.ended = probe.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 0)))
                && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
            if (probe.state() != QProcess::NotRunning) {
                probe.kill();
                probe.waitForFinished(options.boundMs);
            }
            run.output = probe.readAll().toStdString();
        }
    }
    return runs;
}

} // namespace kalvon::testing
