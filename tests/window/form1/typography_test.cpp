// Tavorel's French texts in French typography (core/text/french_typography.h): a narrow no-break
// space before « ; : ? ! » and inside « », a count in the singular or the plural; each text of ours
// a row, the texts built from pieces as the window builds them. The texts kept from the program's
// first version are apart: each is checked letter for letter, its own typography included.

#include <QTest>
#include <string>
#include <vector>

#include "common/failure_report.h"
#include "common/french_text.h"
#include "common/window_texts.h"
#include "core/commands/command_line.h"
#include "core/regional/summary_line.h"
#include "core/text/french_typography.h"
#include "history/history_texts.h"
#include "properties/properties_texts.h"
#include "rules/rule_dialog_texts.h"

namespace tavorel::testing {
namespace {

struct OurText {
    const char* name;
    std::string text;
};

#define TEXT(constant) \
    OurText { #constant, constant }
#define COUNTED(constant)                                          \
    OurText{#constant " for one", FormFor(constant, 1)}, OurText { \
#constant " for several", FormFor(constant, 2)             \
    }

const OurText kOurTexts[] = {
    TEXT(texts::kTipCreationKept),
    TEXT(texts::kDescriptionCheck4),
    TEXT(texts::kBadWriteTime),
    TEXT(texts::kBadCreationDate),
    TEXT(texts::kBadAccessDate),
    TEXT(texts::kBadWriteDate),
    TEXT(texts::kTimesNotChanged),
    TEXT(texts::kAttributesNotChanged),
    TEXT(texts::kCreationNotSettable),
    TEXT(texts::kStillHiddenByName),
    TEXT(texts::kUnreadableFile),
    TEXT(texts::kReasonLead),
    TEXT(texts::kReasonNotFound),
    TEXT(texts::kReasonAccessDenied),
    TEXT(texts::kReasonReadOnlyMedium),
    TEXT(texts::kReasonNotSupported),
    TEXT(texts::kReasonNameStartsWithDot),
    TEXT(texts::kReasonReplaced),
    TEXT(texts::kReasonDiskFull),
    TEXT(texts::kReasonNoFileSlots),
    TEXT(texts::kReasonPathTooLong),
    TEXT(texts::kReasonOther),
    TEXT(texts::kMenuNow),
    TEXT(texts::kMenuFileValue),
    TEXT(texts::kMenuCopyToOthers),
    TEXT(texts::kMenuUndoLastChange),
    TEXT(texts::kUndoTimesOfFile),
    TEXT(texts::kUndoAttributesOfFile),
    TEXT(texts::kUndoTimesOfFiles),
    TEXT(texts::kUndoAttributesOfFiles),
    TEXT(texts::kUndoTitle),
    TEXT(texts::kUndoFolder),
    TEXT(texts::kUndoTree),
    TEXT(texts::kUndoCreation),
    TEXT(texts::kUndoLastWrite),
    TEXT(texts::kUndoLastAccess),
    TEXT(texts::kUndoReadOnly),
    TEXT(texts::kUndoHidden),
    TEXT(texts::kUndoYes),
    TEXT(texts::kUndoNo),
    TEXT(texts::kMenuRule),
    TEXT(texts::kTimesNotRead),
    TEXT(texts::kReasonChangedSince),
    TEXT(texts::kNotLocalDrop),
    TEXT(texts::kMissingDrop),
    TEXT(texts::kReasonListOfAnotherUser),
    TEXT(texts::kRefusedDrop),
    TEXT(texts::kReasonSpecialFile),
    TEXT(texts::kReasonNotAFolder),
    TEXT(texts::kNameDrive1),
    TEXT(texts::kNameDir1),
    TEXT(texts::kNameFile1),
    TEXT(texts::kNameText3),
    TEXT(texts::kNameTxtFichier),
    TEXT(texts::kNameSadate),
    TEXT(texts::kNameText1),
    TEXT(texts::kNameText2),
    TEXT(texts::kNameCommand2),
    TEXT(texts::kNameDateCreation),
    TEXT(texts::kNameHeureCreation),
    TEXT(texts::kNameDateEcriture),
    TEXT(texts::kNameHeureEcriture),
    TEXT(texts::kNameDateLecture),
    TEXT(texts::kNameHeureLecture),
    TEXT(texts::kNameFrame4),
    TEXT(texts::kNamePassProgress),
    TEXT(texts::kProgramTitle),
    TEXT(texts::kButtonOk),
    TEXT(texts::kButtonCancel),
    TEXT(texts::kButtonYes),
    TEXT(texts::kButtonNo),
    COUNTED(texts::kFolderTimesFailed),
    COUNTED(texts::kFolderCreationKept),
    COUNTED(texts::kAndOthers),
    TEXT(rule_texts::kTitle),
    TEXT(rule_texts::kRuleGroup),
    TEXT(rule_texts::kOffsetRule),
    TEXT(rule_texts::kNameRule),
    TEXT(rule_texts::kOtherFileRule),
    TEXT(rule_texts::kCaptureRule),
    TEXT(rule_texts::kDays),
    TEXT(rule_texts::kHours),
    TEXT(rule_texts::kMinutes),
    TEXT(rule_texts::kSeconds),
    TEXT(rule_texts::kBack),
    TEXT(rule_texts::kNoOtherFile),
    TEXT(rule_texts::kOtherFileName),
    TEXT(rule_texts::kTimesGroup),
    TEXT(rule_texts::kCreation),
    TEXT(rule_texts::kLastWrite),
    TEXT(rule_texts::kLastAccess),
    TEXT(rule_texts::kCreationNotSettable),
    TEXT(rule_texts::kFilesGroup),
    TEXT(rule_texts::kThisFile),
    TEXT(rule_texts::kWholeFolder),
    TEXT(rule_texts::kWithSubfolders),
    TEXT(rule_texts::kPreview),
    TEXT(rule_texts::kCapturePreviewHeading),
    TEXT(rule_texts::kTotals),
    TEXT(rule_texts::kCount),
    TEXT(rule_texts::kReading),
    TEXT(rule_texts::kBuilding),
    TEXT(rule_texts::kStopped),
    TEXT(rule_texts::kStop),
    TEXT(rule_texts::kToChange),
    TEXT(rule_texts::kWithoutDate),
    TEXT(rule_texts::kWithoutCaptureDate),
    TEXT(rule_texts::kAmbiguous),
    TEXT(rule_texts::kOutOfRange),
    TEXT(rule_texts::kColumnFile),
    TEXT(rule_texts::kColumnState),
    TEXT(rule_texts::kColumnCreationNow),
    TEXT(rule_texts::kColumnCreationNew),
    TEXT(rule_texts::kColumnWriteNow),
    TEXT(rule_texts::kColumnWriteNew),
    TEXT(rule_texts::kColumnAccessNow),
    TEXT(rule_texts::kColumnAccessNew),
    TEXT(rule_texts::kStateChanges),
    TEXT(rule_texts::kStateUnchanged),
    TEXT(rule_texts::kStateNoDate),
    TEXT(rule_texts::kStateNoCaptureDate),
    TEXT(rule_texts::kStateAmbiguous),
    TEXT(rule_texts::kStateOutOfRange),
    TEXT(rule_texts::kStateUnreadable),
    TEXT(rule_texts::kStateLink),
    TEXT(rule_texts::kStateOtherDisk),
    TEXT(rule_texts::kStateSeenBefore),
    TEXT(rule_texts::kStateFolderUnreadable),
    TEXT(rule_texts::kStateFolderReplaced),
    TEXT(rule_texts::kStateFolderGone),
    TEXT(rule_texts::kStateSameFile),
    TEXT(rule_texts::kApply),
    TEXT(rule_texts::kClose),
    TEXT(rule_texts::kProgress),
    TEXT(rule_texts::kConfirmTitle),
    TEXT(rule_texts::kChangedSincePreview),
    TEXT(rule_texts::kKeptLine),
    TEXT(rule_texts::kOtherFileUnreadable),
    TEXT(rule_texts::kOtherFolderRule),
    TEXT(rule_texts::kOrigin),
    TEXT(rule_texts::kChooseOrigin),
    TEXT(rule_texts::kWithoutCounterpart),
    TEXT(rule_texts::kStateNoCounterpart),
    TEXT(rule_texts::kCounterpartUnreadable),
    TEXT(rule_texts::kStateCounterpartUnreadable),
    TEXT(rule_texts::kStateCounterpartFolderUnreadable),
    TEXT(rule_texts::kOwnTimeRule),
    TEXT(rule_texts::kTakenFrom),
    TEXT(rule_texts::kStateWithSource),
    TEXT(rule_texts::kSourceName),
    TEXT(rule_texts::kSourceExif),
    TEXT(rule_texts::kSourceXmp),
    TEXT(rule_texts::kSourceFilmMetadata),
    TEXT(rule_texts::kSourceFilmHeader),
    TEXT(rule_texts::kOtherFileIsAFolder),
    COUNTED(rule_texts::kFiles),
    COUNTED(rule_texts::kUnreadable),
    COUNTED(rule_texts::kLeftAlone),
    COUNTED(rule_texts::kConfirmApply),
    COUNTED(rule_texts::kWritten),
    COUNTED(rule_texts::kNotWritten),
    COUNTED(rule_texts::kKeptOtherwise),
    TEXT(history_texts::kMenuHistory),
    TEXT(history_texts::kTitle),
    TEXT(history_texts::kChanges),
    TEXT(history_texts::kColumnDate),
    TEXT(history_texts::kColumnChange),
    TEXT(history_texts::kColumnFolder),
    TEXT(history_texts::kColumnFiles),
    TEXT(history_texts::kColumnState),
    TEXT(history_texts::kStateDone),
    TEXT(history_texts::kStateInterrupted),
    TEXT(history_texts::kStateUndone),
    TEXT(history_texts::kStatePartlyUndone),
    TEXT(history_texts::kStateRunning),
    TEXT(history_texts::kFiles),
    TEXT(history_texts::kColumnFile),
    TEXT(history_texts::kColumnWhat),
    TEXT(history_texts::kColumnBefore),
    TEXT(history_texts::kColumnAfter),
    TEXT(history_texts::kCreation),
    TEXT(history_texts::kLastWrite),
    TEXT(history_texts::kLastAccess),
    TEXT(history_texts::kReadOnly),
    TEXT(history_texts::kHidden),
    TEXT(history_texts::kPermissions),
    TEXT(history_texts::kYes),
    TEXT(history_texts::kNo),
    TEXT(history_texts::kNotWritten),
    TEXT(history_texts::kNotKnown),
    TEXT(history_texts::kKeeps),
    TEXT(history_texts::kKeepsInMemory),
    TEXT(history_texts::kUndo),
    TEXT(history_texts::kClose),
    TEXT(history_texts::kTimesChange),
    TEXT(history_texts::kAttributesChange),
    TEXT(history_texts::kRuleChange),
    TEXT(history_texts::kOffsetRule),
    TEXT(history_texts::kNameRule),
    TEXT(history_texts::kOtherFileRule),
    TEXT(history_texts::kCaptureRule),
    TEXT(history_texts::kOtherFolderRule),
    TEXT(history_texts::kOwnTimeRule),
    TEXT(history_texts::kDays),
    TEXT(history_texts::kHours),
    TEXT(history_texts::kMinutes),
    TEXT(history_texts::kSeconds),
    TEXT(history_texts::kUndoChange),
    TEXT(history_texts::kUndoTimesOfFile),
    TEXT(history_texts::kUndoAttributesOfFile),
    TEXT(history_texts::kUndoTimesOfFiles),
    TEXT(history_texts::kUndoAttributesOfFiles),
    TEXT(history_texts::kNothingToUndo),
    TEXT(history_texts::kReasonNewerChange),
    TEXT(history_texts::kInterruptedNothingWritten),
    TEXT(history_texts::kGoOnWithout),
    TEXT(history_texts::kHistoryFailed),
    TEXT(history_texts::kReasonNotRecorded),
    COUNTED(history_texts::kMoreFiles),
    COUNTED(history_texts::kInterrupted),
    COUNTED(history_texts::kUnreadableRecords),
    COUNTED(history_texts::kAlreadyBack),
    COUNTED(history_texts::kAllBack),
    COUNTED(history_texts::kInterruptedUndo),
    TEXT(properties_texts::kTitlePrefix),
    TEXT(properties_texts::kName),
    TEXT(properties_texts::kFolder),
    TEXT(properties_texts::kSize),
    TEXT(properties_texts::kCreated),
    TEXT(properties_texts::kAccessed),
    TEXT(properties_texts::kModified),
    TEXT(properties_texts::kOwner),
    TEXT(properties_texts::kGroup),
    TEXT(properties_texts::kPermissions),
    TEXT(properties_texts::kReadOnly),
    TEXT(properties_texts::kHidden),
    TEXT(properties_texts::kAttributes),
    TEXT(properties_texts::kClose),
    TEXT(properties_texts::kUnknownTime),
    TEXT(properties_texts::kNotFoundBefore),
    TEXT(properties_texts::kNotFoundAfter),
    TEXT(properties_texts::kDeniedBefore),
    TEXT(properties_texts::kDeniedAfter),
    TEXT(properties_texts::kUnreadableBefore),
    TEXT(properties_texts::kUnreadableAfter),
};

#undef TEXT
#undef COUNTED

// What the program writes on its terminal, and messages built from their pieces.
std::vector<OurText> BuiltTexts() {
    std::vector<OurText> built{
        {"help", ReadCommandLine({"--help"}, "2.1").text},
        {"version", ReadCommandLine({"--version"}, "2.1").text},
        {"unknown option", ReadCommandLine({"-x"}, "2.1").text},
        {"no window system", std::string(kNoWindowSystemText)},
        {"failure message",
         FailureMessage(texts::kTimesNotChanged, "/home/ana/a.txt", FileFailure::AccessDenied)
             .toStdString()},
    };
    for (const int failed : {1, 2, 7}) {
        FolderFailures failures;
        for (int i = 0; i < failed; ++i)
            failures.Add(QStringLiteral("/home/ana/%1").arg(i), FileFailure::NotFound);
        failures.AddCreationKept();
        built.push_back({"folder report", failures.Message(9).toStdString()});
    }
    return built;
}

}  // namespace

class TypographyTest : public QObject {
    Q_OBJECT

  private slots:
    void ourTextsInFrenchTypography_data() {
        QTest::addColumn<QString>("text");
        for (const OurText& text : kOurTexts) {
            QTest::newRow(text.name) << QString::fromStdString(text.text);
        }
        for (const OurText& text : BuiltTexts()) {
            QTest::newRow(text.name) << QString::fromStdString(text.text);
        }
    }
    void ourTextsInFrenchTypography() {
        QFETCH(QString, text);
        const std::vector<std::string> faults = TypographyFaults(text.toStdString());
        QVERIFY2(faults.empty(), faults.empty() ? "" : faults.front().c_str());
    }

    // Letter for letter, double spaces and marks as they were first written.
    void theFirstTextsKeepTheirLetter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const char* text, const char* expected) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(expected);
        };
        row("caption", texts::kCaption, "Tavorel       V2.1     * Zarn * Avril  2007");
        row("Label2", texts::kLabel2, "Choisissez  votre dossier");
        row("Check1", texts::kCheck1, "Modifier les");
        row("Label3", texts::kLabel3, "fichiers");
        row("Label1", texts::kLabel1, "INFOS SUR LE FICHIER SÉLECTIONNÉ");
        row("Frame5", texts::kFrame5, "Attributs lus au clic");
        row("Check2", texts::kCheck2, "Lecture  seule");
        row("Check3", texts::kCheck3, "Fichier caché");
        row("Label5", texts::kLabel5, "MODIFICATIONS ENVISAGÉES");
        row("Frame1", texts::kFrame1, "Créé le:");
        row("Frame3", texts::kFrame3, "Modifié le:");
        row("Frame2", texts::kFrame2, "Dernier accès le:");
        row("Frame6", texts::kFrame6, "Choix pour les attributs");
        row("Check5", texts::kCheck5, "Lecture seule");
        row("Check6", texts::kCheck6, "Fichier caché");
        row("Check4", texts::kCheck4, "Sons");
        row("Command1", texts::kCommand1, "&Vérifier");
        row("ModifAttrib", texts::kModifAttrib, "Modifier Attributs");
        row("cmdModifier", texts::kCmdModifier, "&Modifier Date/Heure");
        row("cmdQuitter", texts::kCmdQuitter, "&Quitter");
        row("tip Command2", texts::kTipCommand2, " Remettre à la date du jour");
        row("tip Command1", texts::kTipCommand1, " Appeler la fenêtre des Propriétés. ");
        row("tip ModifAttrib", texts::kTipModifAttrib, "Changer les Attributs");
        row("tip cmdModifier", texts::kTipCmdModifier, " Modifier date et heure. ");
        row("tip cmdQuitter", texts::kTipCmdQuitter, " Quitter le programme");
        row("nothing selected", texts::kNothingSelected, "Rien n'est sélectionné!");
        row("creation time", texts::kBadCreationTime,
            "Veuillez saisir une heure de création  correcte!");
        row("access time", texts::kBadAccessTime, "Veuillez saisir une heure de lecture correcte!");
        row("confirmation title", texts::kConfirmTitle, "Attention!");
        row("confirmation", texts::kConfirmText,
            "Vous allez modifier tous les fichiers du dossier.\r\n"
            "Vous êtes certain de vouloir faire tout ça?");
        row("creation label", std::string(kCreationLabel).c_str(), "Créé le:             ");
        row("last write label", std::string(kLastWriteLabel).c_str(), "Dernière modif: ");
        row("last access label", std::string(kLastAccessLabel).c_str(), "Dernier accès:  ");
    }
    void theFirstTextsKeepTheirLetter() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

}  // namespace tavorel::testing

QTEST_MAIN(tavorel::testing::TypographyTest)
#include "typography_test.moc"
