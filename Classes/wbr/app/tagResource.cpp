/*
 * Heights must rise along this table, because tierForShorterSide() keeps the last one reached.
 */
#include "wbr/app/tagResource.h"

const std::array<tagResource, 4> kResolutionTiers{{
    {engine::Size(640, 384), 1.0f, "vlow", 2},
    {engine::Size(1280, 768), 2.0f, "low", 2},
    {engine::Size(1920, 1152), 3.0f, "med", 2},
    {engine::Size(2560, 1536), 4.0f, "high", 2},
}};
