#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <qcoro/qcorotask.h>

class QObject;

// Item categories over M_KATEGORI, linked into a tree by PARENT_ID.
class BllKategori : public BaseRepository
{
public:
    BllKategori()
        : BaseRepository(QStringLiteral("M_KATEGORI"))
    {
    }

    QCoro::Task<void> syncKategori(bool showLoading = false);

    // The categories directly under `id`; the top ones for an id of 0 or less.
    QList<QVariantMap> kategoriGetirParentID(qint64 id) const;
    // The path from the top down to `id`; empty for an unknown id; a loop ends the walk.
    QList<QVariantMap> tersKategoriListesi(qint64 id) const;

private:
    KavHttp m_http;
};
