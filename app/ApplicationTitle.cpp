#include "app/ApplicationTitle.h"

QString applicationTitleFromProgramFile(const QString &programFile) {
    const QString fileName = programFile.mid(programFile.lastIndexOf(u'/') + 1);
    const QString stem = fileName.left(fileName.indexOf(u'.'));
    return stem.left(1) + stem.mid(1).toLower();
}
