// Whole sample programs typed into the editor key by key, as a child types them: every line
// without its indentation, then Enter. A block's end line that the editor wrote is either moved
// past with Down and End, or typed again by hand like every other line. The editor's aids must
// give back the program, up to indentation, and it must compile.
#include "IdeFixture.h"
#include "TypedKeys.h"

#include "ide/CodePageText.h"
#include "ide/EditorView.h"
#include "ide/core/build/CompileRoad.h"
#include "lib/EditorText.h"
#include "lib/Text.h"

#include <QDir>
#include <QFile>

#include <deque>
#include <string>
#include <tuple>

namespace {

// How the child gets past the end lines the editor wrote.
enum class EndLines { MovedPast, TypedByHand };

class TypedSamples : public IdeFixture, public testing::WithParamInterface<std::tuple<const char*, EndLines>> {};

std::string WithoutIndentation(const std::string& line) {
    return line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
}

std::string LineBelowCaret(CEditorView* view) {
    const long line =
        view->Send(QsciScintillaBase::SCI_LINEFROMPOSITION, view->Send(QsciScintillaBase::SCI_GETCURRENTPOS));
    return line + 1 < view->Send(QsciScintillaBase::SCI_GETLINECOUNT) ? view->LineText(line + 1) : std::string();
}

TEST_P(TypedSamples, TypedLineByLineGiveTheSampleBackAndCompile) {
    const QString name = std::get<0>(GetParam());
    const EndLines endLines = std::get<1>(GetParam());
    const QString sampleFolder = QString(BRAMBLY_SOURCE_DIR) + "/samples/" + name;
    // A copy of the sample's folder, with its data files, and the program to type empty.
    const QString folder = UserRoot() + "/home/" + name;
    for (const QString& file : QDir(sampleFolder).entryList(QDir::Files))
        WriteFile(folder + "/" + file, ReadFile(sampleFolder + "/" + file));
    const QString path = folder + "/" + name + ".bas";
    const std::deque<std::string> sample = lib::SplitLines(ReadFile(path).toStdString());
    WriteFile(path, "");
    ASSERT_TRUE(Start({path}));
    CEditorView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    view->setFocus();

    std::vector<bool> writtenByEditor(sample.size(), false);
    for (std::size_t i = 0; i < sample.size(); ++i) {
        if (i > 0) {
            const std::string line = lib::Trim(sample[i]);
            if (endLines == EndLines::MovedPast && !line.empty() &&
                lib::EqualsNoCase(line, lib::Trim(LineBelowCaret(view)))) {
                TypeKeys(view, "{Down}{End}");
                writtenByEditor[i] = true;
                continue;
            }
            TypeKeys(view, "{Enter}");
        }
        TypeKeys(view, QString::fromStdString(WithoutIndentation(sample[i])));
    }

    const std::deque<std::string> typed = lib::SplitLines(view->Text());
    ASSERT_EQ(typed.size(), sample.size()) << view->Text();
    for (std::size_t i = 0; i < sample.size(); ++i) {
        // Blank lines hold no indentation the editor left behind.
        EXPECT_FALSE(!typed[i].empty() && lib::Trim(typed[i]).empty()) << "line " << i + 1;
        const std::string got = WithoutIndentation(typed[i]);
        const std::string expected = WithoutIndentation(sample[i]);
        // The end lines the editor wrote are in its own letter case.
        if (writtenByEditor[i]) {
            EXPECT_TRUE(lib::EqualsNoCase(got, expected)) << "line " << i + 1 << ": " << got;
        } else {
            EXPECT_EQ(got, expected) << "line " << i + 1;
        }
    }

    WriteFile(path, QByteArray::fromStdString(view->Text()));
    const basic::SCompiledProgram compiled = ide::CompileProgramFile(ToCodePageText(path), basic::CompilerMode::Check);
    EXPECT_TRUE(compiled.ok) << compiled.result.text;
}

INSTANTIATE_TEST_SUITE_P(Samples, TypedSamples,
                         testing::Combine(testing::Values("Hello", "Bounce", "CatchGame", "Colours", "Fonts", "Garden",
                                                          "HighScore", "Paint", "Pictures", "Sounds"),
                                          testing::Values(EndLines::MovedPast, EndLines::TypedByHand)));

}  // namespace
