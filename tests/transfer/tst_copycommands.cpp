// The copy commands on a record whose every text item holds its own name, so
// that "edTownNPO=edTown" reads "edTownNPO received the text of edTown". Every
// case also checks that no item outside the command's targets changed and that
// running the command a second time changes nothing more.
#include "document/record.h"
#include "settings/settings.h"
#include "transfer/copycommands.h"

#include <QSet>
#include <QTest>

// Makes the enum storable in a QVariant, which test data columns and QFETCH rely on. The macro has
// to stand outside any namespace, before the first use.
Q_DECLARE_METATYPE(CopyCommand)

namespace {

// Selects the kinds of item that NamedRecord fills with names. Items of other kinds keep the value
// a new Record gives them, yet runAndCheck still compares them.
bool HoldsText(const ItemRef &item)
{
    switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::Memo:
    case ItemKind::HiddenText:
    case ItemKind::GroupLine:
    case ItemKind::GridCell: return true;
    default: return false;
    }
}

// Because a text tells where it came from, a wrong source shows up in the failure message by name.
// It also means that no text item is empty at the start, so a case about empty items has to clear
// them through its given list.
Record NamedRecord()
{
    Record r;
    // The trial number is not an item, so runAndCheck compares it separately after the command.
    r.setTrial(1);
    for (const ItemRef &item : AllItems())
        if (HoldsText(item))
            r.setText(item, ItemName(item));
    return r;
}

// Sets just the values that the tests here vary; everything else keeps its default from Settings.
Settings SettingsFor(int edition, bool addLineUp, int maxSymbols)
{
    Settings s;
    s.SuplentVersion = edition;
    s.AddLineUp_Diplom = addLineUp;
    s.MaxSymbols = maxSymbols;
    return s;
}

// Nine-letter words "слово0001", "слово0002", … joined by single spaces.
QString Words(int first, int last)
{
    // A text of n words is 10n - 1 characters long, so a break can be worked out by hand: eight
    // words take 79 characters and fit a line of 85, nine take 89 and do not. The four-digit
    // padding keeps every word at nine characters.
    QStringList words;
    for (int i = first; i <= last; ++i)
        words << QStringLiteral("слово%1").arg(i, 4, 10, QLatin1Char('0'));
    return words.join(u' ');
}

// Builds the "item=value" form used in the given and expect lists. It is split at the first equals
// sign, so a value may contain more of them but a name may not.
QString Assign(const QString &name, const QString &value) { return name + u'=' + value; }

// "group[first]" … "group[last]"
QStringList GroupLines(const char *group, int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names << QStringLiteral("%1[%2]").arg(QLatin1String(group)).arg(i);
    return names;
}

// Everything a command may write, per edition (and, for command 5 in editions 0
// and 1, per "Строчка сверху").
QSet<QString> TargetsOf(CopyCommand command, int edition, bool addLineUp)
{
    // Being listed here only exempts an item from the check for stray changes; it does not claim
    // that the command always writes it. A superfluous name therefore weakens that check, while a
    // forgotten one makes it fail as soon as the item changes. Lines that should stay unchanged in
    // one particular case belong in that case's expect list.
    const bool ed2 = edition == 2;
    QStringList t;
    switch (command) {
    case CopyCommand::DiplomToSups:
        // The registration number and the names go to the supplements in every edition. The rest
        // differs enough between edition 2 and the others to be listed separately.
        t << "edRegNo" << "edRegNoNPO" << "edSurName" << "edSurNameNPO" << "edSurName4" << "edSurName7" << "edName"
          << "edNameNPO" << "edName4" << "edName7";
        if (ed2) {
            t << "edNameDiplPrjNPO0" << "edNameDiplPrj0" << GroupLines("edSchoolNPO", 1, 6)
              << GroupLines("edSchool", 1, 6) << "edEducationNPO1" << "edEducationNPO2" << "edEntryNPO3"
              << "edEndLern1" << "edEndLern2" << "edEndLern3" << "edPrakticNPO1" << "edQualifyNPO1"
              << "edQualifyNPO2" << "edQualifyNPO3" << "edExamen1" << "edQualify" << "edQualify2" << "edQualify3"
              << "edSpecialNPO1" << "edSpecialNPO2" << "edNameDiplPrjNPO1" << "edNameDiplPrjNPO2" << "edSpecial"
              << "edSpecialicy" << "edNameDiplPrj1" << "edNameDiplPrj2" << "edRukObrazUchCert" << "edRukObrazUch2"
              << "edRukObrazUch8" << "edDayOut" << "edDayOut8" << "edMonthOut" << "edMonthOut8" << "edYearOut"
              << "edYearOut8";
        } else {
            t << "edDateOut" << "edDateOutNPO" << "edTown" << "edTown4" << "edTownNPO" << GroupLines("edSchool", 1, 6)
              << GroupLines("edSchoolNPO", 1, 6) << "edQualify" << "edQualifyNPO1" << "edQualifyNPO2"
              << GroupLines("edSpecRight", 1, 4) << GroupLines("edProfNPO", 1, 4);
            // The edSchool4 lines are written in edition 0 only, although edTown4 is written in
            // edition 1 as well.
            if (edition == 0)
                t << GroupLines("edSchool4", 1, 6);
        }
        break;
    case CopyCommand::SupSpoToSupNpo:
        // The NPO exam list is not one group: its first line is the single item edExamMoreNPO1,
        // and the group edExamMoreNPO goes on from index 2.
        t << "edTownNPO" << GroupLines("edSchoolNPO", 1, 6) << "edNumToDiplNPO" << "edRegNoNPO" << "edDateOutNPO"
          << "edPresentDateNPO" << "edQualifyNPO1" << "edSurNameNPO" << "edNameNPO" << "edBirthDayNPO"
          << "edPrevDocumNPO1" << "edPrevDocumNPO2" << "edPrevDocumNPO3" << "edEntryNPO1" << "edEntryNPO2"
          << "edEntryNPO3" << "edEndLernNPO1" << "edEndLernNPO2" << "edEndLernNPO3" << "edTimeLernNPO_0"
          << "edTimeLernNPO" << "edSpecialNPO1" << "edSpecialNPO2" << "edEducationNPO1" << "edProfNPO[1]"
          << "edPrakticNPO1" << "edPrakticNPO2" << "edNameDiplPrjNPO0" << "edNameDiplPrjNPO1" << "edNameDiplPrjNPO2"
          << "edExamenNPO1" << "edExamenNPO2" << "edExamMoreNPO1" << GroupLines("edExamMoreNPO", 2, 6);
        if (ed2)
            t << "edEducationNPO2" << "edQualifyNPO2" << "edQualifyNPO3";
        break;
    case CopyCommand::SupNpoToSupSpo:
        // Mostly the targets of command 2 seen from the other side, but not its exact mirror:
        // edSpecial2 is written here in every edition, and edResult1 only in edition 2.
        t << "edTown" << GroupLines("edSchool", 1, 6) << "edNumToDipl" << "edRegNo" << "edDateOut" << "edPresentDate"
          << "edQualify" << "edSurName" << "edName" << "edBirthDay" << "edPrevDocum1" << "edPrevDocum2"
          << "edPrevDocum3" << "edEntry1" << "edEntry2" << "edEntry3" << "edEndLern1" << "edEndLern2" << "edEndLern3"
          << "edTimeLern" << "edTimeLern2" << "edSpecial" << "edSpecial2" << "edSpecialicy"
          << GroupLines("edPraktic", 1, 2) << "edNameDiplPrj0" << "edNameDiplPrj1" << "edNameDiplPrj2" << "edExamen1"
          << "edExamen2" << GroupLines("edExamMore", 1, 6);
        if (ed2)
            t << "edQualify2" << "edQualify3" << "edResult1";
        break;
    case CopyCommand::SupSpoToDiplom:
    case CopyCommand::SupNpoToDiplom:
        // Both supplement pages fill the same diploma items, so commands 4 and 5 share a list and
        // the differences are added below.
        t << "edTownDiplom" << "edSchoolDiplom1" << "edSchoolDiplom2" << "edStudentDiplom1" << "edStudentDiplom2"
          << "edRegNoDiplom" << "edDateOutDiplom" << "edPresentDateDiplom" << "edQualifyDiplom2" << "edSpecDiplom1"
          << "edSpecDiplom2" << "edSpecDiplom3" << "edSpecDiplom4";
        // In editions 0 and 1 only the NPO page fills edQualifyDiplom3, and only it touches the
        // top line edTownDiplom0, and that just when the line is shown.
        if (command == CopyCommand::SupNpoToDiplom) {
            t << "edQualifyDiplom3";
            if (addLineUp)
                t << "edTownDiplom0";
        }
        // Some of these names may already have been added above; turning the list into a set
        // removes the repeats.
        if (ed2)
            t << "edStudentDiplom3" << "edTownDiplom0" << "edSchoolDiplom3" << "edSchoolDiplom4" << "edQualifyDiplom1"
              << "edQualifyDiplom3" << "edQualifyDiplom4" << "edQualifyDiplom5" << "edSpecDiplom5" << "edRukObrazUch"
              << "edRukObrazUchCert" << "edRukObrazUch2" << "edRukObrazUch8" << "edDateOutDiplom1"
              << "edDateOutDiplom2";
        break;
    case CopyCommand::CertificateToCertSup:
        t << "edRegNo7" << "edSurName7" << "edName7";
        if (ed2)
            t << "edAddName7" << "edDate1" << "edDate2" << "edDate3" << GroupLines("edQualifyRow7", 1, 6)
              << GroupLines("edSchool7", 1, 4) << "edQualify5" << "edQualify6";
        else
            t << "edDateOut7" << "edTown7" << GroupLines("edSchool7", 1, 4) << GroupLines("edQualifyRow7", 1, 6);
        break;
    case CopyCommand::SpreadSpoScratch:
        // In edition 1 the six lines are one short first line and five wrapped ones; in edition 0
        // all ten are wrapped. Edition 2 writes to the school lines instead.
        t << (ed2 ? GroupLines("edSchool", 1, 6) : GroupLines("edExamMore", 1, edition == 1 ? 6 : 10));
        break;
    case CopyCommand::SpreadNpoScratch:
        if (ed2)
            t << GroupLines("edSchoolNPO", 1, 6);
        else
            t << "edExamMoreNPO1" << GroupLines("edExamMoreNPO", 2, 7);
        break;
    }
    // A misspelt name would match no item and quietly leave the real one out of the set, so every
    // name is looked up while asserts are on.
    for (const QString &name : t)
        Q_ASSERT(FindItem(name).has_value());
    return QSet<QString>(t.begin(), t.end());
}

} // namespace

class TestCopyCommands : public QObject {
    Q_OBJECT

    void addCase(const char *name, CopyCommand command, int edition, QStringList given, QStringList expect,
                 bool addLineUp = false, int maxSymbols = 80)
    {
        // The values are streamed by position and must follow the order of the columns declared in
        // commands_data. A case that leaves out the last two arguments runs with the top line
        // hidden and MaxSymbols at 80.
        QTest::newRow(name) << command << edition << addLineUp << maxSymbols << given << expect;
    }

    // Runs the command, checks the expected texts, that nothing outside its
    // targets changed, and that a second run changes nothing.
    static void runAndCheck(CopyCommand command, int edition, bool addLineUp, int maxSymbols,
                            const QStringList &given, const QStringList &expect)
    {
        // Starts from a fresh named record for every row, so no case sees what another one wrote.
        Record r = NamedRecord();
        // The overrides come before the snapshot below, so they count as the starting state and
        // not as changes. setText must accept the name, which catches a misspelt item in a case.
        for (const QString &g : given)
            QVERIFY2(r.setText(g.section(u'=', 0, 0), g.section(u'=', 1)), qPrintable(g));
        const Record before = r;
        const Settings settings = SettingsFor(edition, addLineUp, maxSymbols);
        RunCopyCommand(command, r, settings);

        for (const QString &e : expect) {
            const QString name = e.section(u'=', 0, 0);
            // Looked up first so that a misspelt name is reported as such and not as a wrong text.
            QVERIFY2(FindItem(name).has_value(), qPrintable(name));
            QCOMPARE(r.text(name), e.section(u'=', 1));
        }

        const QSet<QString> targets = TargetsOf(command, edition, addLineUp);
        // Walks over every item, not only those with text, and reports the first one outside the
        // targets that differs from the snapshot, with both texts.
        for (const ItemRef &item : AllItems()) {
            const QString name = ItemName(item);
            if (targets.contains(name))
                continue;
            if (r.text(item) != before.text(item))
                QFAIL(qPrintable(QStringLiteral("%1 changed from \"%2\" to \"%3\"")
                                     .arg(name, before.text(item), r.text(item))));
        }
        QCOMPARE(r.trial(), before.trial());
        // Grade lists are read through a call of their own, not as item texts, so the loop above
        // does not cover them.
        for (int g = 0; g < GridCount; ++g)
            QCOMPARE(r.gradeList(Grid(g)), before.gradeList(Grid(g)));

        // The second run starts from the result of the first. It would differ if a command read an
        // item it had just written and, for instance, joined or shifted the text again. The whole
        // record is compared here, targets included.
        const Record once = r;
        RunCopyCommand(command, r, settings);
        QVERIFY2(r == once, "a second run changed the record");
    }

private Q_SLOTS:
    void widths_data()
    {
        QTest::addColumn<int>("maxSymbols");
        QTest::addColumn<int>("supplement");
        QTest::addColumn<int>("diplom");
        // A supplement line holds MaxSymbols + 5 characters, a diploma line MaxSymbols / 2 + 5:
        // for 80 that is 85 and 40 + 5 = 45.
        QTest::newRow("default 80") << 80 << 85 << 45;
        // 81 / 2 is 40 in integer division, so the diploma width is the same as for 80 while the
        // supplement width grows by one.
        QTest::newRow("odd 81: integer half") << 81 << 86 << 45;
        // The added 5 keeps both widths above zero even when MaxSymbols is 0.
        QTest::newRow("0") << 0 << 5 << 5;
    }
    void widths()
    {
        QFETCH(int, maxSymbols);
        QFETCH(int, supplement);
        QFETCH(int, diplom);
        const Settings s = SettingsFor(2, false, maxSymbols);
        QCOMPARE(SupplementWidth(s), supplement);
        QCOMPARE(DiplomWidth(s), diplom);
    }

    void townDiplom0Visible()
    {
        // Edition 2 shows the top line whatever the setting says; editions 0 and 1 follow
        // AddLineUp_Diplom.
        QVERIFY(TownDiplom0Visible(SettingsFor(2, false, 80)));
        QVERIFY(TownDiplom0Visible(SettingsFor(2, true, 80)));
        QVERIFY(!TownDiplom0Visible(SettingsFor(0, false, 80)));
        QVERIFY(TownDiplom0Visible(SettingsFor(0, true, 80)));
        QVERIFY(!TownDiplom0Visible(SettingsFor(1, false, 80)));
        QVERIFY(TownDiplom0Visible(SettingsFor(1, true, 80)));
    }

    void join()
    {
        // An empty record this time, so that the items not set below are really empty.
        Record r;
        r.setText(Field::edQualifyDiplom1, QStringLiteral(" аа"));
        r.setText(Field::edQualifyDiplom3, QStringLiteral("бб "));
        const std::array slots{SlotOf(Field::edQualifyDiplom1), SlotOf(Field::edQualifyDiplom2),
                               SlotOf(Field::edQualifyDiplom3), SlotOf(Field::edQualifyDiplom4)};
        // The empty second item keeps its space; the ends are trimmed.
        QCOMPARE(JoinItems(r, slots), QStringLiteral("аа  бб"));
        // Only the last slot is left in this span, and it is empty, so the result is empty too.
        QCOMPARE(JoinItems(r, std::span(slots).subspan(3)), QString());
    }

    void place()
    {
        Record r = NamedRecord();
        const std::array fields{SlotOf(LineGroup::edSchool, 1), SlotOf(LineGroup::edSchool, 2),
                                SlotOf(LineGroup::edSchool, 3)};
        // Empty text leaves the fields as they were instead of clearing them. Several commands
        // depend on this, and the cases with an empty school or qualification show it.
        PlaceText(r, QString(), fields, 10);
        QCOMPARE(r.text(LineGroup::edSchool, 1), QStringLiteral("edSchool[1]"));
        // Five one-word lines for three fields: the last two join the third.
        PlaceText(r, Words(1, 5), fields, 10);
        // Two words need 19 characters, so a width of 10 gives one word to a line. The last field
        // takes words 3 to 5, 29 characters: a text with too many lines overfills the last field
        // and is never cut. The fourth line is not among the fields and keeps its text.
        QCOMPARE(r.text(LineGroup::edSchool, 1), Words(1, 1));
        QCOMPARE(r.text(LineGroup::edSchool, 2), Words(2, 2));
        QCOMPARE(r.text(LineGroup::edSchool, 3), Words(3, 5));
        QCOMPARE(r.text(LineGroup::edSchool, 4), QStringLiteral("edSchool[4]"));
    }

    void commands_data()
    {
        QTest::addColumn<CopyCommand>("command");
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("addLineUp");
        QTest::addColumn<int>("maxSymbols");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("expect");
        using C = CopyCommand;
        // Gives a readable name to the addLineUp argument; cases with the top line hidden leave it
        // at its default.
        const bool shown = true;

        // ---- 1: diploma to supplements ------------------------------------------------
        const QStringList namesToSups{
            "edRegNo=edRegNoDiplom",       "edRegNoNPO=edRegNoDiplom",    "edSurName=edStudentDiplom1",
            "edSurNameNPO=edStudentDiplom1", "edSurName4=edStudentDiplom1", "edSurName7=edStudentDiplom1",
            "edName=edStudentDiplom2",     "edNameNPO=edStudentDiplom2",  "edName4=edStudentDiplom2",
            "edName7=edStudentDiplom2"};
        // With the top line in use the town is taken from edTownDiplom0, and edTownDiplom becomes
        // the first part of the school's name.
        const QString topSchool = "edTownDiplom edSchoolDiplom1 edSchoolDiplom2";
        // The school text fits on one line, so edSchool[2] keeps its own text. edSchoolNPO[2]
        // nevertheless receives "edSchool[2]": the NPO lines are copied from the finished SPO
        // lines, whereas edSchool4 is laid out separately and keeps its second line.
        addCase("1, ed 0, top line shown", C::DiplomToSups, 0, {},
                namesToSups + QStringList{"edDateOut=edDateOutDiplom", "edDateOutNPO=edDateOutDiplom",
                                          "edTown=edTownDiplom0", "edTown4=edTownDiplom0", "edTownNPO=edTownDiplom0",
                                          Assign("edSchool[1]", topSchool), "edSchool[2]=edSchool[2]",
                                          Assign("edSchoolNPO[1]", topSchool), "edSchoolNPO[2]=edSchool[2]",
                                          "edSchoolNPO[6]=edSchool[6]", Assign("edSchool4[1]", topSchool),
                                          "edSchool4[2]=edSchool4[2]",
                                          "edQualify=edQualifyDiplom1 edQualifyDiplom2 edQualifyDiplom3",
                                          "edQualifyNPO1=edQualifyDiplom1 edQualifyDiplom2 edQualifyDiplom3",
                                          "edQualifyNPO2=edQualifyNPO2", "edSpecRight[1]=edSpecDiplom1",
                                          "edSpecRight[4]=edSpecDiplom4", "edSpecRight[5]=edSpecRight[5]",
                                          "edProfNPO[1]=edSpecDiplom1", "edProfNPO[4]=edSpecDiplom4",
                                          "edProfNPO[5]=edProfNPO[5]", "edNameDiplPrj0=edNameDiplPrj0"},
                shown);
        addCase("1, ed 1, top line shown: academic school lines stay", C::DiplomToSups, 1, {},
                {"edTown=edTownDiplom0", Assign("edSchool[1]", topSchool), Assign("edSchoolNPO[1]", topSchool),
                 "edSchool4[1]=edSchool4[1]"},
                shown);
        // Without the top line, edTownDiplom is the town itself and no longer takes part in the
        // school text.
        addCase("1, ed 0, top line hidden", C::DiplomToSups, 0, {},
                {"edTown=edTownDiplom", "edTownNPO=edTownDiplom", "edSchool[1]=edSchoolDiplom1 edSchoolDiplom2",
                 "edSchool4[1]=edSchoolDiplom1 edSchoolDiplom2"});
        // A top line that is shown but blank is treated like a hidden one, so the town comes from
        // edTownDiplom.
        addCase("1, ed 1, top line shown but a single space", C::DiplomToSups, 1, {"edTownDiplom0= "},
                {"edTown=edTownDiplom", "edTown4=edTownDiplom", "edSchool[1]=edSchoolDiplom1 edSchoolDiplom2"},
                shown);
        // The town is a plain copy and an empty source clears it. The school text is laid out over
        // lines, and an empty text changes none of them; the copying to the NPO lines is skipped
        // as well, or edSchoolNPO[1] would read "edSchool[1]".
        addCase("1, ed 1, empty diploma school: towns emptied, school lines kept", C::DiplomToSups, 1,
                {"edTownDiplom=", "edSchoolDiplom1=", "edSchoolDiplom2="},
                {"edTown=", "edTown4=", "edTownNPO=", "edSchool[1]=edSchool[1]", "edSchoolNPO[1]=edSchoolNPO[1]",
                 "edSchool4[1]=edSchool4[1]"});
        // The same difference within one source: edQualify is assigned directly and becomes empty,
        // the NPO lines are laid out and stay.
        addCase("1, ed 0, empty qualification: edQualify emptied, NPO lines kept", C::DiplomToSups, 0,
                {"edQualifyDiplom1=", "edQualifyDiplom2=", "edQualifyDiplom3="},
                {"edQualify=", "edQualifyNPO1=edQualifyNPO1", "edQualifyNPO2=edQualifyNPO2"});
        // The ten words make 99 characters. edQualify takes them whole, beyond the line width. The
        // first NPO line gets six words, 59 characters, though eight would fit in 85, so this
        // split is not a plain filling of the supplement width.
        addCase("1, ed 0, qualification whole in edQualify, split in two for NPO", C::DiplomToSups, 0,
                {Assign("edQualifyDiplom1", Words(1, 5)), Assign("edQualifyDiplom2", Words(6, 10)),
                 "edQualifyDiplom3="},
                {Assign("edQualify", Words(1, 10)), Assign("edQualifyNPO1", Words(1, 6)),
                 Assign("edQualifyNPO2", Words(7, 10))});
        // The items are joined with one space each, the empty one included, so two spaces meet in
        // the middle. They survive the laying out over the NPO lines too.
        addCase("1, ed 0, an empty middle item leaves two spaces", C::DiplomToSups, 0,
                {"edQualifyDiplom1=аа", "edQualifyDiplom2=", "edQualifyDiplom3=бб"},
                {"edQualify=аа  бб", "edQualifyNPO1=аа  бб"});
        addCase("1, ed 0, 199-character school over six lines", C::DiplomToSups, 0,
                {Assign("edSchoolDiplom1", Words(1, 10)), Assign("edSchoolDiplom2", Words(11, 20))},
                {Assign("edSchool[1]", Words(1, 8)), Assign("edSchool[2]", Words(9, 16)),
                 Assign("edSchool[3]", Words(17, 20)), "edSchool[4]=edSchool[4]", "edSchool[6]=edSchool[6]",
                 Assign("edSchoolNPO[3]", Words(17, 20)), "edSchoolNPO[4]=edSchool[4]",
                 Assign("edSchool4[3]", Words(17, 20)), "edSchool4[4]=edSchool4[4]"});
        // MaxSymbols 5 gives a supplement width of 10, one word to a line. Eight lines meet six
        // fields, so the sixth field takes words 6 to 8.
        addCase("1, ed 0, eight lines for six fields", C::DiplomToSups, 0,
                {Assign("edSchoolDiplom1", Words(1, 4)), Assign("edSchoolDiplom2", Words(5, 8))},
                {Assign("edSchool[1]", Words(1, 1)), Assign("edSchool[5]", Words(5, 5)),
                 Assign("edSchool[6]", Words(6, 8)), Assign("edSchoolNPO[6]", Words(6, 8)),
                 Assign("edSchool4[6]", Words(6, 8))},
                false, 5);
        // 84 characters, just within the supplement width of 85, so in the plain edition 2 case it
        // stays on one line and the lines after it keep their texts. Longer item names would break
        // that expectation.
        const QString qualify5 = "edQualifyDiplom1 edQualifyDiplom2 edQualifyDiplom3 edQualifyDiplom4 edQualifyDiplom5";
        const QString speciality5 = "edSpecDiplom1 edSpecDiplom2 edSpecDiplom3 edSpecDiplom4 edSpecDiplom5";
        // Here the six school lines are copied one to one from the top line, the town and the four
        // school lines of the diploma, without joining. The three date items come from the
        // diploma's separate day, month and year parts.
        addCase("1, ed 2", C::DiplomToSups, 2, {},
                namesToSups + QStringList{
                    "edNameDiplPrjNPO0=edStudentDiplom3", "edNameDiplPrj0=edStudentDiplom3",
                    "edSchoolNPO[1]=edTownDiplom0", "edSchoolNPO[2]=edTownDiplom", "edSchoolNPO[3]=edSchoolDiplom1",
                    "edSchoolNPO[6]=edSchoolDiplom4", "edSchool[1]=edTownDiplom0", "edSchool[6]=edSchoolDiplom4",
                    "edEducationNPO1=edPresentDateDiplom1", "edEducationNPO2=edPresentDateDiplom2",
                    "edEntryNPO3=edPresentDateDiplom", "edEndLern1=edPresentDateDiplom1",
                    "edEndLern2=edPresentDateDiplom2", "edEndLern3=edPresentDateDiplom",
                    Assign("edPrakticNPO1", qualify5), "edQualifyNPO1=edQualifyNPO1", Assign("edExamen1", qualify5),
                    "edQualify=edQualify", Assign("edSpecialNPO1", speciality5), "edSpecialNPO2=edSpecialNPO2",
                    Assign("edSpecial", speciality5), "edSpecialicy=edSpecialicy",
                    // every page-2/3 and certificate head already holds a name
                    "edRukObrazUchCert=edRukObrazUchCert", "edRukObrazUch2=edRukObrazUch2",
                    "edRukObrazUch8=edRukObrazUch8", "edDayOut=edDateOutDiplom1", "edDayOut8=edDateOutDiplom1",
                    "edMonthOut=edDateOutDiplom2", "edMonthOut8=edDateOutDiplom2", "edYearOut=edDateOutDiplom",
                    "edYearOut8=edDateOutDiplom",
                    // mended: the birth month and the academic speciality lines stay
                    "edDateOut=edDateOut", "edDateOutNPO=edDateOutNPO", "edSchool4[1]=edSchool4[1]",
                    "edTown=edTown"});
        // Fifteen words split into 8 and 7. The two empty items at the end add only spaces, which
        // are trimmed. The four lines on the SPO page are edExamen1, edQualify, edQualify2 and
        // edQualify3, so the second part lands in edQualify.
        addCase("1, ed 2, long qualification split over four lines", C::DiplomToSups, 2,
                {Assign("edQualifyDiplom1", Words(1, 5)), Assign("edQualifyDiplom2", Words(6, 10)),
                 Assign("edQualifyDiplom3", Words(11, 15)), "edQualifyDiplom4=", "edQualifyDiplom5="},
                {Assign("edExamen1", Words(1, 8)), Assign("edQualify", Words(9, 15)), "edQualify2=edQualify2",
                 Assign("edPrakticNPO1", Words(1, 8)), Assign("edQualifyNPO1", Words(9, 15))});
        // Only empty heads are filled from edRukObrazUch. The certificate's head already holds a
        // text and keeps it.
        addCase("1, ed 2, empty heads filled from the diploma", C::DiplomToSups, 2,
                {"edRukObrazUch=Иванов И.И.", "edRukObrazUch2=", "edRukObrazUch8="},
                {"edRukObrazUch2=Иванов И.И.", "edRukObrazUch8=Иванов И.И.", "edRukObrazUchCert=edRukObrazUchCert"});

        // ---- 2: SPO page to NPO page -----------------------------------------------------
        const QStringList spoToNpo{
            "edTownNPO=edTown",          "edSchoolNPO[1]=edSchool[1]",     "edSchoolNPO[6]=edSchool[6]",
            "edNumToDiplNPO=edNumToDipl", "edRegNoNPO=edRegNo",            "edDateOutNPO=edDateOut",
            "edPresentDateNPO=edPresentDate", "edQualifyNPO1=edQualify",   "edSurNameNPO=edSurName",
            "edNameNPO=edName",          "edBirthDayNPO=edBirthDay",       "edPrevDocumNPO1=edPrevDocum1",
            "edPrevDocumNPO3=edPrevDocum3", "edEntryNPO1=edEntry1",        "edEntryNPO2=edEntry2",
            "edEndLernNPO1=edEndLern1",  "edEndLernNPO3=edEndLern3",       "edTimeLernNPO_0=edTimeLern",
            "edSpecialNPO1=edSpecial",   "edProfNPO[1]=edSpecialicy",      "edNameDiplPrjNPO0=edNameDiplPrj0",
            "edNameDiplPrjNPO2=edNameDiplPrj2", "edExamenNPO1=edExamen1",  "edExamenNPO2=edExamen2",
            "edExamMoreNPO1=edExamMore[1]", "edExamMoreNPO[2]=edExamMore[2]", "edExamMoreNPO[6]=edExamMore[6]",
            "edExamMoreNPO[7]=edExamMoreNPO[7]"};
        // The speciality item edSpecialicy has two targets in this edition, edProfNPO[1] from the
        // shared list and edEducationNPO1. The second and third qualification lines are not
        // touched.
        addCase("2, ed 0", C::SupSpoToSupNpo, 0, {},
                spoToNpo + QStringList{"edEntryNPO3=edEntry3", "edTimeLernNPO=edTimeLern2",
                                       "edSpecialNPO2=edSpecial2", "edEducationNPO1=edSpecialicy",
                                       "edPrakticNPO1=edPraktic[1]", "edPrakticNPO2=edPraktic[2]",
                                       "edQualifyNPO2=edQualifyNPO2", "edEducationNPO2=edEducationNPO2"});
        // This command copies item to item instead of laying text out, so an empty source clears
        // its target, even a school line that command 1 would have kept.
        addCase("2, ed 1, empty source empties the target", C::SupSpoToSupNpo, 1, {"edTown=", "edSchool[3]="},
                {"edTownNPO=", "edSchoolNPO[3]="});
        // Several sources serve twice in edition 2: edTimeLern fills both edTimeLernNPO_0 and
        // edTimeLernNPO, edExamen1 goes to edExamenNPO1 and edPrakticNPO1, and edEndLern1 to
        // edEndLernNPO1 and edEducationNPO1. edEntryNPO3 takes edEndLern3 here instead of
        // edEntry3.
        addCase("2, ed 2", C::SupSpoToSupNpo, 2, {},
                spoToNpo + QStringList{"edEducationNPO1=edEndLern1", "edEducationNPO2=edEndLern2",
                                       "edEntryNPO3=edEndLern3", "edPrakticNPO1=edExamen1",
                                       "edQualifyNPO2=edQualify2", "edQualifyNPO3=edQualify3",
                                       "edSpecialNPO2=edSpecialicy", "edTimeLernNPO=edTimeLern",
                                       "edPrakticNPO2=edResult1"});

        // ---- 3: NPO page to SPO page -----------------------------------------------------
        const QStringList npoToSpo{
            "edTown=edTownNPO",          "edSchool[1]=edSchoolNPO[1]",     "edSchool[6]=edSchoolNPO[6]",
            "edNumToDipl=edNumToDiplNPO", "edRegNo=edRegNoNPO",            "edDateOut=edDateOutNPO",
            "edPresentDate=edPresentDateNPO", "edSurName=edSurNameNPO",    "edName=edNameNPO",
            "edBirthDay=edBirthDayNPO",  "edPrevDocum2=edPrevDocumNPO2",   "edEntry1=edEntryNPO1",
            "edEntry3=edEntryNPO3",      "edTimeLern2=edTimeLernNPO",      "edSpecial=edSpecialNPO1",
            "edSpecial2=edSpecialNPO2",  "edPraktic[1]=edPrakticNPO1",     "edPraktic[2]=edPrakticNPO2",
            "edPraktic[3]=edPraktic[3]", "edNameDiplPrj1=edNameDiplPrjNPO1", "edExamen2=edExamenNPO2 edExamenNPO3",
            "edExamMore[1]=edExamMoreNPO1", "edExamMore[6]=edExamMoreNPO[6]", "edExamMore[7]=edExamMore[7]"};
        // Going back is not the exact reverse of command 2. The SPO page has one qualification
        // line where the NPO page has two, so they are joined, and edExamen2 takes in both the
        // second and the third NPO line. edPraktic[3] and edExamMore[7] have no source and stay.
        addCase("3, ed 0", C::SupNpoToSupSpo, 0, {},
                npoToSpo + QStringList{"edQualify=edQualifyNPO1 edQualifyNPO2", "edSpecialicy=edProfNPO[1]",
                                       "edEndLern1=edEndLernNPO1", "edTimeLern=edTimeLernNPO_0",
                                       "edExamen1=edExamenNPO1", "edQualify2=edQualify2", "edResult1=edResult1"});
        // The two lines are joined with a space without trimming, so the expected value ends in
        // one. JoinItems would have removed it.
        addCase("3, ed 1, empty second qualification line: one space stays", C::SupNpoToSupSpo, 1,
                {"edQualifyNPO2="}, {"edQualify=edQualifyNPO1 "});
        // edExamenNPO3 still holds its own name here. It is added only to a second line that is
        // not empty, so edExamen2 ends up empty.
        addCase("3, ed 0, third defence line alone is not carried", C::SupNpoToSupSpo, 0, {"edExamenNPO2="},
                {"edExamen2="});
        // Edition 2 has three qualification items on the SPO page as well, so the lines are copied
        // one to one and not joined. edPrakticNPO1 and edPrakticNPO2 each feed two targets, the
        // edPraktic lines and then edExamen1 and edResult1.
        addCase("3, ed 2", C::SupNpoToSupSpo, 2, {},
                npoToSpo + QStringList{"edEndLern1=edEducationNPO1", "edEndLern2=edEducationNPO2",
                                       "edEndLern3=edEntryNPO3", "edExamen1=edPrakticNPO1", "edQualify=edQualifyNPO1",
                                       "edQualify2=edQualifyNPO2", "edQualify3=edQualifyNPO3",
                                       "edSpecialicy=edSpecialNPO2", "edTimeLern=edTimeLernNPO",
                                       "edResult1=edPrakticNPO2"});

        // ---- 4: SPO page to diploma --------------------------------------------------------
        const QStringList spoToDiplom{
            "edTownDiplom=edTown", "edSchoolDiplom1=edSchool[1] edSchool[2] edSchool[3]",
            "edSchoolDiplom2=edSchool[4] edSchool[5] edSchool[6]", "edStudentDiplom1=edSurName",
            "edStudentDiplom2=edName", "edRegNoDiplom=edRegNo", "edPresentDateDiplom=edPresentDate",
            "edQualifyDiplom2=edQualify", "edSpecDiplom3=edSpecRight[3]", "edSpecDiplom4=edSpecRight[4]"};
        // Diploma items that command 4 must leave alone in editions 0 and 1. Edition 2 writes the
        // top line, the third name and the third school line, so its case does not use this list.
        const QStringList diplomKept{"edTownDiplom0=edTownDiplom0", "edStudentDiplom3=edStudentDiplom3",
                                     "edQualifyDiplom1=edQualifyDiplom1", "edSpecDiplom5=edSpecDiplom5",
                                     "edSchoolDiplom3=edSchoolDiplom3"};
        // Three school names of 11 characters make 35 with their spaces; a fourth would make 47,
        // over the diploma width of 45. That is why the six lines fall into two groups of three.
        addCase("4, ed 0", C::SupSpoToDiplom, 0, {},
                spoToDiplom + diplomKept + QStringList{"edDateOutDiplom=edDateOut", "edSpecDiplom1=edSpecRight[1]"});
        // Unlike command 5, this command ignores the top line in editions 0 and 1: the town goes
        // to edTownDiplom even when edTownDiplom0 is shown, and edTownDiplom0 keeps its text.
        addCase("4, ed 1, town goes below whatever the top line", C::SupSpoToDiplom, 1, {},
                spoToDiplom + diplomKept, shown);
        // MaxSymbols 10 gives a diploma width of 10 / 2 + 5 = 10. Each name has 11 characters, so
        // it stands alone on its line and is not broken although it is too long. The second field
        // collects the remaining five.
        addCase("4, ed 0, school lines beyond the second join it", C::SupSpoToDiplom, 0, {},
                {"edSchoolDiplom1=edSchool[1]",
                 "edSchoolDiplom2=edSchool[2] edSchool[3] edSchool[4] edSchool[5] edSchool[6]"},
                false, 10);
        // The four joined qualification texts make 41 characters and fit one diploma line.
        // edQualifyDiplom2 therefore still shows the plain copy of edQualify, and edSpecDiplom3
        // that of edSpecRight[3], since the laid-out text does not reach them. The order is what
        // counts: copy first, lay out over it afterwards.
        addCase("4, ed 2", C::SupSpoToDiplom, 2, {},
                QStringList{"edStudentDiplom1=edSurName", "edStudentDiplom3=edNameDiplPrj0",
                            "edTownDiplom0=edSchool[1]", "edTownDiplom=edSchool[2]", "edSchoolDiplom1=edSchool[3]",
                            "edSchoolDiplom2=edSchool[4]", "edSchoolDiplom4=edSchool[6]",
                            "edQualifyDiplom1=edExamen1 edQualify edQualify2 edQualify3", "edQualifyDiplom2=edQualify",
                            "edQualifyDiplom3=edQualifyDiplom3", "edSpecDiplom1=edSpecial edSpecialicy",
                            "edSpecDiplom2=edNameDiplPrj1 edNameDiplPrj2", "edSpecDiplom3=edSpecRight[3]",
                            "edSpecDiplom5=edSpecDiplom5", "edRukObrazUch=edRukObrazUch",
                            "edRukObrazUchCert=edRukObrazUchCert", "edDateOutDiplom1=edDayOut",
                            "edDateOutDiplom2=edMonthOut", "edDateOutDiplom=edYearOut"});
        // When the diploma has no head, the first one found on the pages is used and written to
        // all four places. The certificate and page 3 held texts of their own and are overwritten,
        // unlike in command 1, where only empty heads are filled.
        addCase("4, ed 2, head of the school from page 2", C::SupSpoToDiplom, 2,
                {"edRukObrazUch=", "edRukObrazUch2=Петров П.П."},
                {"edRukObrazUch=Петров П.П.", "edRukObrazUchCert=Петров П.П.", "edRukObrazUch8=Петров П.П.",
                 "edRukObrazUch2=Петров П.П."});
        // Page 3 is consulted only after page 2, so both the diploma's head and page 2 have to be
        // empty to get here.
        addCase("4, ed 2, head of the school from page 3", C::SupSpoToDiplom, 2,
                {"edRukObrazUch=", "edRukObrazUch2=", "edRukObrazUch8=Сидоров С.С."},
                {"edRukObrazUch=Сидоров С.С.", "edRukObrazUchCert=Сидоров С.С.", "edRukObrazUch2=Сидоров С.С.",
                 "edRukObrazUch8=Сидоров С.С."});
        // With nothing found nothing is spread, so the certificate's head is not cleared.
        addCase("4, ed 2, no head anywhere: the certificate keeps its own", C::SupSpoToDiplom, 2,
                {"edRukObrazUch=", "edRukObrazUch2=", "edRukObrazUch8="},
                {"edRukObrazUch=", "edRukObrazUchCert=edRukObrazUchCert", "edRukObrazUch2=", "edRukObrazUch8="});

        // ---- 5: NPO page to diploma --------------------------------------------------------
        const QStringList npoToDiplom{"edStudentDiplom1=edSurNameNPO", "edStudentDiplom2=edNameNPO",
                                      "edRegNoDiplom=edRegNoNPO",      "edDateOutDiplom=edDateOutNPO",
                                      "edPresentDateDiplom=edPresentDateNPO", "edQualifyDiplom2=edQualifyNPO1",
                                      "edQualifyDiplom3=edQualifyNPO2", "edSpecDiplom1=edProfNPO[1]",
                                      "edSpecDiplom4=edProfNPO[4]",    "edQualifyDiplom1=edQualifyDiplom1",
                                      "edStudentDiplom3=edStudentDiplom3", "edSpecDiplom5=edSpecDiplom5"};
        // With the top line shown the town moves up to edTownDiplom0, and the school text starts
        // one field higher, at edTownDiplom. Three names of 14 characters make 44, just within 45,
        // so two lines are enough and the third field, edSchoolDiplom2, keeps its text.
        addCase("5, ed 0, top line shown: three school fields", C::SupNpoToDiplom, 0, {},
                npoToDiplom + QStringList{"edTownDiplom0=edTownNPO",
                                          "edTownDiplom=edSchoolNPO[1] edSchoolNPO[2] edSchoolNPO[3]",
                                          "edSchoolDiplom1=edSchoolNPO[4] edSchoolNPO[5] edSchoolNPO[6]",
                                          "edSchoolDiplom2=edSchoolDiplom2"},
                shown);
        // The same two school lines as with the top line shown, each one field lower, because
        // edTownDiplom is now needed for the town.
        addCase("5, ed 1, top line hidden: two school fields", C::SupNpoToDiplom, 1, {},
                npoToDiplom + QStringList{"edTownDiplom0=edTownDiplom0", "edTownDiplom=edTownNPO",
                                          "edSchoolDiplom1=edSchoolNPO[1] edSchoolNPO[2] edSchoolNPO[3]",
                                          "edSchoolDiplom2=edSchoolNPO[4] edSchoolNPO[5] edSchoolNPO[6]"});
        // MaxSymbols 20 gives a width of 15, room for a single name of 14 characters. The third
        // and last field takes the four names that remain.
        addCase("5, ed 0, top line shown, lines beyond the third join edSchoolDiplom2", C::SupNpoToDiplom, 0, {},
                {"edTownDiplom=edSchoolNPO[1]", "edSchoolDiplom1=edSchoolNPO[2]",
                 "edSchoolDiplom2=edSchoolNPO[3] edSchoolNPO[4] edSchoolNPO[5] edSchoolNPO[6]"},
                shown, 20);
        // The joined qualification is 55 characters, over the 45 of a line, and is split into two
        // lines of 27; edQualifyDiplom3 is not reached and keeps the plain copy of edQualifyNPO2.
        // In the speciality the first three names make exactly 45 and still share a line. The date
        // parts come from the same items as in command 4.
        addCase("5, ed 2", C::SupNpoToDiplom, 2, {},
                QStringList{"edStudentDiplom1=edSurNameNPO", "edStudentDiplom3=edNameDiplPrjNPO0",
                            "edTownDiplom0=edSchoolNPO[1]", "edTownDiplom=edSchoolNPO[2]",
                            "edSchoolDiplom2=edSchoolNPO[4]", "edSchoolDiplom4=edSchoolNPO[6]",
                            "edQualifyDiplom1=edPrakticNPO1 edQualifyNPO1",
                            "edQualifyDiplom2=edQualifyNPO2 edQualifyNPO3", "edQualifyDiplom3=edQualifyNPO2",
                            "edQualifyDiplom4=edQualifyDiplom4",
                            "edSpecDiplom1=edSpecialNPO1 edSpecialNPO2 edNameDiplPrjNPO1",
                            "edSpecDiplom2=edNameDiplPrjNPO2", "edSpecDiplom3=edProfNPO[3]",
                            "edDateOutDiplom=edYearOut", "edDateOutDiplom1=edDayOut"});

        // ---- 6: certificate to certificate supplement ---------------------------------------
        const QStringList certNames{"edRegNo7=edRegNoCertificate", "edSurName7=edStudentCertificate1",
                                    "edName7=edStudentCertificate2"};
        // In edition 2 the targets are crossed compared with the other editions: the town and
        // school lines go to edQualifyRow7, and the qualification goes to edSchool7 and on into
        // edQualify5. There is no sixth qualification line to copy, so edQualify6 is cleared.
        addCase("6, ed 2", C::CertificateToCertSup, 2, {},
                certNames + QStringList{"edAddName7=edStudentCertificate3", "edDate1=edPresentDateCertificate1",
                                        "edDate2=edPresentDateCertificate2", "edDate3=edPresentDateCertificate",
                                        "edQualifyRow7[1]=edTownCertificate0", "edQualifyRow7[2]=edTownCertificate",
                                        "edQualifyRow7[3]=edSchoolCertificate1", "edQualifyRow7[6]=edSchoolCertificate4",
                                        "edSchool7[1]=edQualifyCertificate1", "edSchool7[4]=edQualifyCertificate4",
                                        "edQualify5=edQualifyCertificate5", "edQualify6=",
                                        // mended: edDateOut7 holds the birth month in this edition
                                        "edDateOut7=edDateOut7", "edTown7=edTown7"});
        // Three qualification texts of 21 characters make 65 with their spaces, and a fourth would
        // make 87, over the supplement width of 85, so the five split into 3 and 2. The town and
        // school text takes 59 characters and needs one line only.
        addCase("6, ed 0", C::CertificateToCertSup, 0, {},
                certNames + QStringList{
                    "edDateOut7=edDateOutCertificate", "edTown7=edTownCertificate0",
                    "edSchool7[1]=edTownCertificate edSchoolCertificate1 edSchoolCertificate2",
                    "edSchool7[2]=edSchool7[2]",
                    "edQualifyRow7[1]=edQualifyCertificate1 edQualifyCertificate2 edQualifyCertificate3",
                    "edQualifyRow7[2]=edQualifyCertificate4 edQualifyCertificate5",
                    "edQualifyRow7[3]=edQualifyRow7[3]", "edQualify6=edQualify6", "edAddName7=edAddName7"});
        // The top line's own text decides here, not the setting: AddLineUp_Diplom is on, yet the
        // blank edTownCertificate0 sends edTownCertificate to the town.
        addCase("6, ed 1, top line a single space, whatever the diploma's check box", C::CertificateToCertSup, 1,
                {"edTownCertificate0= "},
                {"edTown7=edTownCertificate", "edSchool7[1]=edSchoolCertificate1 edSchoolCertificate2"}, shown);
        // Unlike other laid-out texts, an empty qualification clears the first row. Only the rows
        // after it keep what they had.
        addCase("6, ed 0, empty qualification empties only the first row", C::CertificateToCertSup, 0,
                {"edQualifyCertificate1=", "edQualifyCertificate2=", "edQualifyCertificate3=",
                 "edQualifyCertificate4=", "edQualifyCertificate5="},
                {"edQualifyRow7[1]=", "edQualifyRow7[2]=edQualifyRow7[2]"});
        // The school text follows the usual rule instead: nothing to lay out, nothing changed.
        addCase("6, ed 1, empty school keeps the school lines", C::CertificateToCertSup, 1,
                {"edTownCertificate0=", "edSchoolCertificate1=", "edSchoolCertificate2="},
                {"edTown7=edTownCertificate", "edSchool7[1]=edSchool7[1]"});

        // ---- 7: spreading the scratch text -------------------------------------------------
        const QString exams = QStringLiteral("Русский язык и литература, Математика, История");
        // 38 characters whose only space comes after the 35th, so the first 30 offer no place to
        // break.
        const QString noSpace = QString(35, u'ж') + QStringLiteral(" бб");
        // At 25 characters the text is within the 30 of the first line, so no first line is split
        // off: edExamMoreNPO1 keeps its text and everything goes to the next line. The scratch
        // item itself is only read.
        addCase("7, NPO, ed 0, 25 characters: no first line", C::SpreadNpoScratch, 0,
                {"memoExamMoreNPO=Русский язык и литература"},
                {"edExamMoreNPO1=edExamMoreNPO1", "edExamMoreNPO[2]=Русский язык и литература",
                 "edExamMoreNPO[3]=edExamMoreNPO[3]", "memoExamMoreNPO=Русский язык и литература"});
        // The text is over 30 characters, so a first line is wanted, but there is no space to
        // break at. The first line is then emptied, not left alone, and the whole text goes to the
        // second.
        addCase("7, NPO, ed 1, first 30 characters without a space", C::SpreadNpoScratch, 1,
                {Assign("memoExamMoreNPO", noSpace)}, {"edExamMoreNPO1=", Assign("edExamMoreNPO[2]", noSpace)});
        // The SPO page in edition 1 follows the same rule, with edExamMore[1] as its first line.
        addCase("7, SPO, ed 1, first 30 characters without a space", C::SpreadSpoScratch, 1,
                {Assign("memoExamMore", noSpace)}, {"edExamMore[1]=", Assign("edExamMore[2]", noSpace)});
        // Line breaks in the scratch text do not carry over as lines: each run of them becomes a
        // single space, and the one at the end is dropped.
        addCase("7, NPO, ed 0, two-line memo", C::SpreadNpoScratch, 0, {"memoExamMoreNPO=Математика\r\nФизика\r\n"},
                {"edExamMoreNPO1=edExamMoreNPO1", "edExamMoreNPO[2]=Математика Физика",
                 "edExamMoreNPO[3]=edExamMoreNPO[3]"});
        // A leading tab disappears and two line feeds in a row leave one space.
        addCase("7, NPO, ed 1, tabs and line feeds", C::SpreadNpoScratch, 1, {"memoExamMoreNPO=\tМатематика\n\nФизика"},
                {"edExamMoreNPO[2]=Математика Физика"});
        // The last space within the first 30 characters comes after "литература,", at 26
        // characters; the next word would run past the limit. The comma stays on the first line
        // and the space between the lines is dropped.
        addCase("7, SPO, ed 1, first line before the last space of 30", C::SpreadSpoScratch, 1,
                {Assign("memoExamMore", exams)},
                {"edExamMore[1]=Русский язык и литература,", "edExamMore[2]=Математика, История",
                 "edExamMore[3]=edExamMore[3]"});
        // The NPO page splits off a first line in edition 0 too, whereas the SPO page does so only
        // in edition 1.
        addCase("7, NPO, ed 0, first line before the last space of 30", C::SpreadNpoScratch, 0,
                {Assign("memoExamMoreNPO", exams)},
                {"edExamMoreNPO1=Русский язык и литература,", "edExamMoreNPO[2]=Математика, История"});
        // The whole text, 46 characters, goes to the first line: in this edition all ten lines are
        // alike and use the full width.
        addCase("7, SPO, ed 0: no first line", C::SpreadSpoScratch, 0, {Assign("memoExamMore", exams)},
                {Assign("edExamMore[1]", exams), "edExamMore[2]=edExamMore[2]"});
        // The first line has its own limit of 30 whatever MaxSymbols is, so it takes three words,
        // 29 characters. The rest is laid out at a width of 10: words 4 to 8 one to a line, and
        // the last field takes 9 and 10.
        addCase("7, NPO, ed 0, lines beyond the seventh join it", C::SpreadNpoScratch, 0,
                {Assign("memoExamMoreNPO", Words(1, 10))},
                {Assign("edExamMoreNPO1", Words(1, 3)), Assign("edExamMoreNPO[2]", Words(4, 4)),
                 Assign("edExamMoreNPO[6]", Words(8, 8)), Assign("edExamMoreNPO[7]", Words(9, 10))},
                false, 5);
        // One word to a line at width 10, starting with the first line, so the tenth field is left
        // with words 10 to 12.
        addCase("7, SPO, ed 0, ten lines", C::SpreadSpoScratch, 0, {Assign("memoExamMore", Words(1, 12))},
                {Assign("edExamMore[1]", Words(1, 1)), Assign("edExamMore[9]", Words(9, 9)),
                 Assign("edExamMore[10]", Words(10, 12))},
                false, 5);
        // Three words on the first line, then five fields from edExamMore[2] on, the last of them
        // holding words 8 to 10. The seventh line exists but lies outside the command's range in
        // this edition.
        addCase("7, SPO, ed 1, five lines after the first", C::SpreadSpoScratch, 1,
                {Assign("memoExamMore", Words(1, 10))},
                {Assign("edExamMore[1]", Words(1, 3)), Assign("edExamMore[2]", Words(4, 4)),
                 Assign("edExamMore[6]", Words(8, 10)), "edExamMore[7]=edExamMore[7]"},
                false, 5);
        // In edition 2 the scratch text is the school's name, so it goes to the school lines and
        // the exam lines stay. No short first line is split off.
        addCase("7, SPO, ed 2: school lines", C::SpreadSpoScratch, 2, {"memoExamMore=Колледж связи\r\nг. Москва"},
                {"edSchool[1]=Колледж связи г. Москва", "edSchool[2]=edSchool[2]", "edExamMore[1]=edExamMore[1]"});
        // Six fields and eight one-word lines, so the sixth takes words 6 to 8.
        addCase("7, NPO, ed 2: lines beyond the sixth join it", C::SpreadNpoScratch, 2,
                {Assign("memoExamMoreNPO", Words(1, 8))},
                {Assign("edSchoolNPO[1]", Words(1, 1)), Assign("edSchoolNPO[5]", Words(5, 5)),
                 Assign("edSchoolNPO[6]", Words(6, 8))},
                false, 5);
        // An empty scratch text must not wipe out lines that were filled in earlier.
        addCase("7, SPO, ed 2, empty memo changes nothing", C::SpreadSpoScratch, 2, {"memoExamMore="},
                {"edSchool[1]=edSchool[1]"});
        // Whether the scratch text is empty is decided after its line breaks have been cleaned
        // away, so this counts as empty too.
        addCase("7, SPO, ed 2, memo of line breaks changes nothing", C::SpreadSpoScratch, 2, {"memoExamMore=\r\n"},
                {"edSchool[1]=edSchool[1]"});
        // Tabs and spaces alone count as empty in the same way.
        addCase("7, NPO, ed 0, memo of blanks changes nothing", C::SpreadNpoScratch, 0, {"memoExamMoreNPO=  \t "},
                {"edExamMoreNPO[2]=edExamMoreNPO[2]"});
    }
    void commands()
    {
        QFETCH(CopyCommand, command);
        QFETCH(int, edition);
        QFETCH(bool, addLineUp);
        QFETCH(int, maxSymbols);
        QFETCH(QStringList, given);
        QFETCH(QStringList, expect);
        runAndCheck(command, edition, addLineUp, maxSymbols, given, expect);
    }

    // Every command in every edition, with the record as it is: nothing outside the
    // command's targets changes and a second run changes nothing.
    void onlyTargetsChange_data()
    {
        QTest::addColumn<CopyCommand>("command");
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("addLineUp");
        // The list is kept by hand. A command added to the enum needs an entry here and a case in
        // TargetsOf, or these checks pass it by.
        const CopyCommand all[] = {CopyCommand::DiplomToSups,         CopyCommand::SupSpoToSupNpo,
                                   CopyCommand::SupNpoToSupSpo,       CopyCommand::SupSpoToDiplom,
                                   CopyCommand::SupNpoToDiplom,       CopyCommand::CertificateToCertSup,
                                   CopyCommand::SpreadSpoScratch,     CopyCommand::SpreadNpoScratch};
        // Eight commands, three editions and both states of the top line give 48 rows. The setting
        // is varied even for commands that do not depend on it, because a stray dependence would
        // show up as a change outside the targets.
        for (CopyCommand c : all)
            for (int edition = 0; edition <= 2; ++edition)
                for (bool addLineUp : {false, true})
                    QTest::addRow("command %d, ed %d, top line %s", int(c) + 1, edition, addLineUp ? "on" : "off")
                        << c << edition << addLineUp;
    }
    void onlyTargetsChange()
    {
        QFETCH(CopyCommand, command);
        QFETCH(int, edition);
        QFETCH(bool, addLineUp);
        // With nothing given and nothing expected, only the general checks of runAndCheck are left
        // to do the work.
        runAndCheck(command, edition, addLineUp, 80, {}, {});
    }

    // The named steps as the commands use them.
    void steps()
    {
        const Settings ed2 = SettingsFor(2, false, 80);
        Record r = NamedRecord();
        // Only the requested page is filled: the NPO school lines change and the SPO ones keep
        // their names.
        CopyDiplomToSupPage(r, ed2, SupPage::Npo);
        QCOMPARE(r.text(LineGroup::edSchoolNPO, 1), QStringLiteral("edTownDiplom0"));
        QCOMPARE(r.text(LineGroup::edSchool, 1), QStringLiteral("edSchool[1]"));

        // A fresh record, so that the result of the previous step does not hide what this one
        // does.
        r = NamedRecord();
        // This step belongs to edition 2. In edition 0 it must leave the whole record as it was,
        // even with the top line shown.
        CopySupPageToDiplom(r, SettingsFor(0, true, 80), SupPage::Spo);
        QVERIFY(r == NamedRecord());
        CopySupPageToDiplom(r, ed2, SupPage::Npo);
        QCOMPARE(r.text(Field::edStudentDiplom3), QStringLiteral("edNameDiplPrjNPO0"));

        // The counts leave out the short first line. Edition 1 has 5 here and writes six SPO lines
        // in all, edition 0 writes ten of full width, and edition 2 uses the six school lines.
        QCOMPARE(ScratchLineCount(SettingsFor(0, false, 80), SupPage::Spo), 10);
        QCOMPARE(ScratchLineCount(SettingsFor(1, false, 80), SupPage::Spo), 5);
        QCOMPARE(ScratchLineCount(SettingsFor(2, false, 80), SupPage::Spo), 6);
        for (int e = 0; e <= 2; ++e)
            QCOMPARE(ScratchLineCount(SettingsFor(e, false, 80), SupPage::Npo), 6);
    }
};

QTEST_GUILESS_MAIN(TestCopyCommands)
#include "tst_copycommands.moc"
