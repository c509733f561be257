#pragma once
// A real main window in a process of its own, driven line by line, so that tests
// can put two windows (two secretaries) on one folder as two real processes.
//
// The test executable starts itself with "--window PROGRAMDIR SETTINGSDIR"; that
// process builds a TMainForm whose dialogs are answered in advance, reads one
// command per line from stdin and answers each with one JSON line on stdout:
// {"ok":…, "choices":[texts asked], "errors":[…], "information":[…], "title":…,
//  "text":…, "modified":…, "readOnly":…, "unlocked":…}. Commands:
//   answer N           the next choose() question gets answer N (0 is the first button)
//   open PATH          "Открыть..." with PATH chosen in the dialog
//   type TEXT          TEXT typed as the diploma's first town line (edTownDiplom0)
//   save PATH[|PATH2]  "Сохранить..." with PATH chosen (and PATH2 if the dialog comes again)
//   set KEY VALUE      an integer setting changed in memory
//   printer NAME X Y   a printer offset stored in memory, as the calibration does
//   write-settings     "Sup.ini" written as the settings commands write it
//   activate           the window became active again (the check for a changed file)
//   limit BYTES        every write past BYTES of a file fails from now on (a full disk)
//   state              nothing; the answer tells the state
//   close              the window closed ("Sup.ini" written, the lock removed)
#include "document/catalogue.h"
#include "main/mainform.h"
#include "settings/settings.h"

#include "stubdialogs.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <sys/resource.h>

// --- the window's side ------------------------------------------------------------

inline int RunWindowProcess(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    StubDialogs dialogs;
    StubViewer viewer;
    dialogs.unansweredQuestion = UserDialogs::Answer::No;
    MainFormOptions options;
    options.programDir = QString::fromLocal8Bit(argv[2]);
    options.settingsDir = QString::fromLocal8Bit(argv[3]);
    options.dialogs = &dialogs;
    options.viewer = &viewer;
    auto *form = new TMainForm(options);
    form->show();
    QApplication::processEvents();

    auto list = [](QStringList &texts) {
        QJsonArray a;
        for (const QString &t : texts)
            a.append(t);
        texts.clear();
        return a;
    };
    std::string raw;
    while (std::getline(std::cin, raw)) {
        const QString line = QString::fromUtf8(raw.c_str());
        const QString command = line.section(u' ', 0, 0);
        const QString rest = line.section(u' ', 1);
        QJsonObject reply;
        bool ok = true;
        if (command == u"answer") {
            dialogs.choiceAnswers.push_back(rest.toInt());
        } else if (command == u"open") {
            dialogs.openAnswers.push_back(rest);
            form->mnOpenClick();
            ok = form->currentFileName() == rest;
        } else if (command == u"type") {
            form->record().setText(Field::edTownDiplom0, rest);
            form->pages()->loadFromRecord();
            form->recordChanged();
        } else if (command == u"save") {
            for (const QString &name : rest.split(u'|'))
                dialogs.saveAnswers.push_back(name);
            ok = form->mnSaveClick();
            dialogs.saveAnswers.clear();
        } else if (command == u"set") {
            const SettingKey *key = FindSettingKey(rest.section(u' ', 0, 0));
            ok = key && key->integer;
            if (ok)
                form->settings().*key->integer = rest.section(u' ', 1, 1).toInt();
        } else if (command == u"printer") {
            SetPrinterProfile(form->settings(), rest.section(u' ', 0, 0), rest.section(u' ', 1, 1).toInt(),
                              rest.section(u' ', 2, 2).toInt());
        } else if (command == u"write-settings") {
            form->writeSettingsFile();
        } else if (command == u"activate") {
            ok = form->offerReload();
        } else if (command == u"limit") {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = rlim_t(rest.toLongLong());
            ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        } else if (command == u"close") {
            ok = form->close();
        } else if (command != u"state") {
            ok = false;
        }
        QApplication::processEvents();
        reply[QStringLiteral("ok")] = ok;
        reply[QStringLiteral("choices")] = list(dialogs.choices);
        reply[QStringLiteral("errors")] = list(dialogs.errors);
        reply[QStringLiteral("information")] = list(dialogs.information);
        reply[QStringLiteral("title")] = form->windowTitle();
        reply[QStringLiteral("text")] = form->record().text(Field::edTownDiplom0);
        reply[QStringLiteral("modified")] = form->isModified();
        reply[QStringLiteral("readOnly")] = form->isReadOnly();
        reply[QStringLiteral("unlocked")] = form->isUnlocked();
        std::cout << QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString() << std::endl;
        if (command == u"close" && ok)
            break;
    }
    // Gone as a closed program goes: the operating system takes the rest.
    std::_Exit(0);
}

// Starts the window process instead of the tests when asked to.
#define WINDOW_PROCESS_MAIN(TestObject)                                                   \
    int main(int argc, char **argv)                                                      \
    {                                                                                    \
        if (argc > 1 && std::strcmp(argv[1], "--window") == 0)                           \
            return RunWindowProcess(argc, argv);                                         \
        QApplication app(argc, argv);                                                    \
        TestObject test;                                                                 \
        return QTest::qExec(&test, argc, argv);                                          \
    }

// --- the test's side --------------------------------------------------------------

class WindowProcess {
public:
    // A window of its own (HOME and configuration folder of its own) on the
    // program folder and settings folder given.
    WindowProcess(const QString &programDir, const QString &settingsDir)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--window"), programDir, settingsDir});
        m_started = m_process.waitForStarted(30000);
    }
    ~WindowProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(10000))
                m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Sends one command; the window's answer (empty when it did not answer in a minute).
    QJsonObject send(const QString &command)
    {
        if (!m_started)
            return {};
        m_process.write(command.toUtf8() + '\n');
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(60000))
                return {};
        }
        return QJsonDocument::fromJson(m_process.readLine()).object();
    }

    // The process as the lock names it.
    qint64 pid() const { return m_process.processId(); }
    // Ends the process as a crash would: nothing written, nothing removed.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QTemporaryDir m_home;
    QProcess m_process;
    bool m_started = false;
};

inline QStringList Texts(const QJsonValue &array)
{
    QStringList out;
    for (const QJsonValue &v : array.toArray())
        out << v.toString();
    return out;
}
