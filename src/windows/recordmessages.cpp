// recordmessages.cpp: the words for what went wrong with a record, for a box: a file that could not be read or written, names that were changed.
// SPDX-License-Identifier: MIT
#include "recordmessages.h"

#include "game/board.h"
#include "game/names.h"

using namespace Qt::StringLiterals;
using Kind = game::RecordProblem::Kind;

QString recordMessage(const game::RecordProblem &problem)
{
    switch (problem.kind) {
    case Kind::NotARecord:
        return u"Soubor není záznam hry."_s;
    case Kind::OtherBoardSize:
        return u"Záznam je ze hry na ploše %1 × %2, tato hra se hraje jen na ploše %3 × %3."_s.arg(problem.width)
            .arg(problem.height)
            .arg(board::kSize);
    case Kind::MarkOffBoard:
        return u"%1. tah (na %2. řádku souboru) leží mimo hrací plochu: řádek %3, sloupec %4."_s.arg(problem.mark)
            .arg(problem.line)
            .arg(problem.row)
            .arg(problem.column);
    case Kind::MarkOnTakenCell:
        return u"%1. tah (na %2. řádku souboru) jde na obsazené pole: řádek %3, sloupec %4."_s.arg(problem.mark)
            .arg(problem.line)
            .arg(problem.row)
            .arg(problem.column);
    case Kind::MarksAfterFive:
        return u"Hra skončila pětkou v %1. tahu, ale záznam pokračuje dalšími tahy."_s.arg(problem.fiveAt);
    case Kind::TooLarge:
        return u"Soubor je na záznam hry příliš velký (záznam má nejvýš %1 KiB)."_s.arg(game::kMaxRecordBytes / 1024);
    case Kind::ReadError:
        return u"Soubor se nepodařilo přečíst."_s;
    }
    Q_UNREACHABLE();
    return {};
}

QString recordMessage(game::WriteResult result)
{
    switch (result) {
    case game::WriteResult::Written:
        return {};
    case game::WriteResult::NoRight:
        return u"Hru se nepodařilo uložit, protože sem nemáte právo zapisovat."_s;
    case game::WriteResult::DiskFull:
        return u"Hru se nepodařilo uložit, protože na disku není dost místa."_s;
    case game::WriteResult::Failed:
        return u"Hru se nepodařilo uložit."_s;
    }
    Q_UNREACHABLE();
    return {};
}

QString adjustedNamesMessage()
{
    static_assert(game::kNameLength == 10, "the sentence says ten");
    return u"Jména hráčů v záznamu byla upravena: jméno smí mít nejvýš deset znaků a žádné řídicí znaky."_s;
}
