/*
 * Loads a skin file into the working record wClock, corrects it, and copies it over the live clock
 * record; it also names the skin in use and saves the live record back. OpenClock picks the named
 * file or the fallback and reads it through readFrom; SetSettingFile then makes the result live,
 * remembers the name and signals the change. The live record is held by reference, so assignments
 * here change the record the rest of the program draws from.
 */
#include "SkinFile.h"

#include "ClockStream.h"
#include "TextureEntry.h"
#include "common/BrevalonError.h"
#include "storage/AtomicFile.h"
#include "storage/DataLocations.h"
#include "storage/IoError.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLoggingCategory>

namespace {
// A note for developers (QT_LOGGING_RULES="brevalon.skin.debug=true"), not for users.
Q_LOGGING_CATEGORY(lcSkin, "brevalon.skin", QtWarningMsg)

const QString FallbackFont = QStringLiteral("Arial");

bool isInstalledFont(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}
} // namespace

SkinFile::SkinFile(TClock& live, QObject* parent)
    : QObject(parent)
    , fClock(live)
    , fFontInstalled(isInstalledFont) {}

void SkinFile::setFontCheck(FontCheck check) {
    fFontInstalled = check ? std::move(check) : FontCheck(isInstalledFont);
}

QString SkinFile::FallbackPath() {
    return QueryPath(QStringLiteral("Skins")) + QStringLiteral("default.clk");
}

bool SkinFile::OpenClock(const QString& Filename) {
    // The live size is taken before reading, as KeepSize may carry it over to the new skin.
    const std::int32_t rememberedSize = fClock.Size;
    QString path = Filename;
    // A missing or empty name falls back to the default skin; when that is absent too, nothing is
    // read and wClock keeps its old content.
    if (!fileExists(path))
        path = FallbackPath();
    if (!fileExists(path))
        return false;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        IoError::throwOpenForRead(path);
    readFrom(file, path, rememberedSize);
    return true;
}

void SkinFile::readFrom(QIODevice& device, const QString& path, std::int32_t rememberedSize) {
    try {
        ReadClock(device, wClock);
    } catch (const BrevalonError& e) {
        // Thrown again with the path, so the message names the file that failed.
        throw BrevalonError(e.text(), path);
    }

    if (wClock.InnerBand.MidColor == 0)
        wClock.InnerBand.MidColor = 50;
    if (wClock.OuterBand.MidColor == 0)
        wClock.OuterBand.MidColor = 50;
    if (KeepSize && rememberedSize > 0)
        wClock.Size = rememberedSize;

    const QString font = wClock.Digit.FontName.text();
    // A family that is not installed is replaced by Arial, so the read-out always asks for a font
    // the check accepts.
    if (!fFontInstalled(font)) {
        qCDebug(lcSkin) << "Missing font ->" + font;
        wClock.Digit.FontName.setText(FallbackFont);
    }

    const QString texture = wClock.TexStyle.text();
    // A bare texture name, with no folder and not a numbered entry, is resolved against the
    // Textures folder; writeTo strips that folder again on save.
    if (TextureEntry::FolderPart(texture).isEmpty() && !TextureEntry::Number(texture))
        wClock.TexStyle.setText(QueryPath(QStringLiteral("Textures")) + texture);
}

void SkinFile::SetSettingFile(const QString& Value) {
    if (Locked)
        return;
    const QString path = fileExists(Value) ? Value : FallbackPath();
    // When neither file can be found, the live record stays as it was, yet the name is still taken
    // and both signals still go out.
    if (OpenClock(path))
        fClock = wClock;
    fSettingFile = Value;
    emit liveSkinChanged();
    NameSettingFile(Value);
}

void SkinFile::NameSettingFile(const QString& Value) {
    fSettingFile = Value;
    // Naming a skin clears Edited, whether it was just read or just saved.
    Edited = false;
    // Unnamed, the skin in use is the fallback, and is called by its name.
    emit activeSkinNameChanged(QFileInfo(GetSettingFile()).completeBaseName());
}

QString SkinFile::GetSettingFile() const {
    return fSettingFile.isEmpty() ? FallbackPath() : fSettingFile;
}

void SkinFile::SaveClock(const QString& Filename) {
    const QString path = Filename.isEmpty() ? GetSettingFile() : Filename;
    WriteFileAtomically(path, [this](QIODevice& device) { writeTo(device); });
}

void SkinFile::writeTo(QIODevice& device) {
    // A texture from the program's own folder is stored by its bare name, so the skin keeps
    // working when the installation moves.
    const QString texture = fClock.TexStyle.text();
    const QString folder = TextureEntry::FolderPart(texture);
    // The live record itself is changed here, so after a save its texture keeps the bare name
    // until another skin is read.
    if (!folder.isEmpty() && folder == QueryPath(QStringLiteral("Textures")))
        fClock.TexStyle.setText(TextureEntry::FileNamePart(texture));
    WriteClock(device, fClock);
}
