/*
 * Creates and registers the program's two file types, text and any, and keeps them in
 * namespace-level pointers until start-up code resets them.
 */
#include "app/FileTypes.h"

namespace FileTypes {

std::shared_ptr<FileType> pText;
std::shared_ptr<FileType> pAny;

namespace {

// Each type is registered with no extensions, so only its name and Mac type and creator codes are
// set.
std::shared_ptr<FileType> registered(const QString& name, const QString& macType, const QString& macCreator) {
    auto type = std::make_shared<FileType>();
    type->SetName(name);
    type->SetExtensions(QString());
    type->SetMacType(macType);
    type->SetMacCreator(macCreator);
    type->Register();
    return type;
}

} // namespace

void Initialize() {
    pText = registered(QStringLiteral("text"), QStringLiteral("TEXT"), QStringLiteral("R*ch"));
    pAny = registered(QStringLiteral("any"), QStringLiteral("????"), QStringLiteral("????"));
}

} // namespace FileTypes
