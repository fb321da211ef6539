#pragma once

#include "BaseRepository.h"
#include "BllTupKimlikKarti.h"
#include "IslemSonucu.h"
#include "KavHttp.h"
#include "LINE_DETAILS.h"
#include "M_CLCARD.h"

#include <qcoro/qcorotask.h>

class QObject;

// Contract lines over M_SOZLESME_DETAY, copied whole from the service.
class BllSozlesmeDetay : public BaseRepository
{
public:
    BllSozlesmeDetay() : BaseRepository(QStringLiteral("M_SOZLESME_DETAY")) { }

    // Every contract's lines replace the table; a failed call or a payload that is not a
    // list of rows (which throws) keeps the old ones.
    QCoro::Task<void> syncSozlesmeDetay(bool showLoading = false);

    // One message per item pattern of the customer's contract whose limit the document
    // would pass, counting the cylinders the customer holds; joined by "\r\n", empty
    // when the document keeps within it, the customer has no contract or the company does
    // not check. A contract without priority or a line without MAX_MIKTAR throws KavHata.
    QCoro::Task<QString> sozlesmeKontol(M_CLCARD cari, LINE_DETAILS detaylar);

private:
    KavHttp m_http;
    BllTupKimlikKarti m_tupKimlikKarti;
};
