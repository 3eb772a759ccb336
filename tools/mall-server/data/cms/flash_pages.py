#!/usr/bin/env python3
"""Writes the flash-sale pages of the local mall into data/cms: the flash-kill pages "4801"
(three tabs: a running sale with 70 products over three pages of 30, a coming sale, an ended
sale) and "4802" (one running tab), the flash-price pages "4901" (one component 197 of 36
products), "4902" (two components 197) and the flash-price channel without a page id
("flash_price"). Deadlines are written as "{{now+N}}": the server puts its own clock plus N
seconds there when it answers. Run from anywhere: python3 flash_pages.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)

with open(os.path.join(DATA, "products.json"), encoding="utf-8") as f:
    PRODUCTS = json.load(f)


def kill_items(count, word, banner, section_type, deadline, start=0):
    items = []
    for i in range(count):
        p = PRODUCTS[(start + i) % len(PRODUCTS)]
        sale = float(p["sale_price"]) * 0.6
        items.append({
            "product_id": p["product_id"],
            "product_name": "%s 第%d件" % (p["product_name"], i + 1),
            "sale_price": "%.2f" % sale,
            "original_price": p["original_price"],
            "img_url": p["img_url"],
            "label_word": word,
            "banner_url": banner,
            "section_type": section_type,
            "advance_date": deadline,
            # 0 sold out, 1 in stock, 2 few left
            "stock_status": str([1, 2, 0][i % 3]),
        })
    return items


def kill_component(page_id, items):
    return {"component_id": "97", "page_id": page_id, "page_name": "掌上绝杀", "page_count": "1",
            "content": {"conf": {}, "value": items}}


def price_items(count, start=0):
    items = []
    for i in range(count):
        p = PRODUCTS[(start + i) % len(PRODUCTS)]
        items.append({
            "product_id": p["product_id"],
            "product_name": "%s 秒购%d" % (p["product_name"], i + 1),
            "sale_price": "%.1f" % (float(p["sale_price"]) * 0.5),
            "original_price": p["original_price"],
            "img_url": p["img_url"],
            "stock": "10",
        })
    return items


def price_component(page_id, items):
    return {"component_id": "197", "page_id": page_id, "page_name": "秒购", "page_count": "1",
            "content": {"conf": {}, "value": items}}


def save(name, ret):
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
        json.dump({"ret": ret}, f, ensure_ascii=False, indent=1)
        f.write("\n")


save("page_4801.json", [
    kill_component("4801", kill_items(70, "正在疯抢", "本场掌上绝杀", "1", "{{now+3725}}")),
    kill_component("4801", kill_items(12, "即将开始", "下一场", "2", "{{now+90000}}", 3)),
    kill_component("4801", kill_items(5, "已结束", "上一场", "1", "{{now-60}}", 6)),
])
save("page_4802.json", [
    kill_component("4802", kill_items(8, "午间场", "午间场", "1", "{{now+600}}", 2)),
])
save("page_4901.json", [price_component("4901", price_items(36))])
save("page_4902.json", [price_component("4902", price_items(4)), price_component("4902", price_items(3, 5))])
save("page_flash_price.json", [price_component("", price_items(12, 1))])
