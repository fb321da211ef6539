#pragma once

class QAbstractScrollArea;

// "Kayıt bulunamadı" over a list or grid that shows no row, in its viewport, so the body is
// never left blank; hidden again once rows show. The label is the viewport's child
// "bosMetin".
void kwBosMetniKur(QAbstractScrollArea *alan, bool bos);
