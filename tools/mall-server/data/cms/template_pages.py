#!/usr/bin/env python3
"""Writes the CMS template pages of the sample mall (page_2801.json ... page_2806.json) and adds
their pictures to ../images.json. Run again after editing; it replaces what it made.

2801  a formal template ("templetInfo.0.content") using every picture, button, text, line,
      nested-block, canvas and web component of the template engine, over page data;
2802  a data-driven template: a canvas and component templates chosen by component id (+model);
      the canvas and component "803"/"804" come from the client's device templates, "999" has
      no template anywhere and is skipped;
2803  a component-18 page with its own HTML ("html");
2804  a component-190 page whose "h5_url" is on the mall server's host;
2805  a component-190 page whose "h5_url" is on another host ({{foreign_base}}, the same local
      server reached as "localhost");
2806  a component-18 page with a web address ("url");
2807  a formal template with every list component: banner, headline ticker, countdowns (ending
      in the future and in the past), a product grid with star ratings, a sideways strip, an
      icon pager and a grid of coupons;
13031 the book page's HTML ("ret.0.content.value.html").
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
W = "395.833"   # the page width in template units: 950 points / (768 / 320)


def L(text):
    return "local." + str(text)


def rect(x, y, w, h):
    return L("{{%s,%s},{%s,%s}}" % (x, y, w, h))


def page(page_id, name, components, templete=None):
    for c in components:
        c.setdefault("page_id", str(page_id))
        c.setdefault("page_name", name)
        c.setdefault("sort", "0")
        c.setdefault("status", "1")
    out = {"ret": components}
    if templete is not None:
        out["templetInfo"] = [{"templet_id": str(page_id), "content": json.dumps(templete, ensure_ascii=False)}]
    return out


def comp(cid, values, conf=None):
    return {"component_id": str(cid), "content": {"conf": conf or {}, "value": values}}


# ---- 2801: the formal template ----------------------------------------------------------

def formal_page():
    layout = [
        {"component_type": "cms_scrollview", "tag": L(2000), "rect": rect(0, 0, W, 291.25),
         "bg_color": L("#F2F2F2"), "refresh_enable": L(1), "footer_logo": L("refresh_slogan"),
         "refresh_params": {"placeholder": L("下拉刷新"), "format": L("HH:mm")}},
        # A sticky brand picture from the page data, in a block of its final height (the picture
        # takes its height only once it has arrived). Held by its edge (position 2): on a screen
        # wider than the 320-point design the pull anchors of positions 0 and 1 move the picture
        # within its block even at rest.
        {"component_type": "cms_subview", "tag": L(2001), "add_totag": L(2000), "rect": rect(0, 0, W, 60),
         "compo_templete": {"layoutInfo": [
             {"component_type": "cms_brandview", "tag": L(3201), "rect": rect(0, 0, W, 25), "position": L(2),
              "image_url": "cms.ret.0.content.value.0.brand_url", "link_url": "cms.ret.0.content.value.0.link_url"}]}},
        # A white card with a shadow frame: styled title, struck price, price, buttons.
        {"component_type": "sdk_view", "tag": L(2002), "add_totag": L(2000), "depen_totag": L(2001),
         "rect": rect(8, 0, 379.833, 46), "bg_color": L("#FFFFFF"), "is_shadow": L(1),
         "border_color": L("{230,230,230,1}")},
        # The runs sit on the bottom edge of the label's template height (the label lays them
        # out before the page scales its frame): 32 holds the 22-point title's line.
        {"component_type": "cms_stylelabel", "tag": L(2003), "add_totag": L(2002), "rect": rect(6, 2, 250, 32),
         "alignment": L("left"),
         "params": [{"text": "cms.ret.1.content.value.0.title", "text_color": L("#333333"), "text_font": L("{22,b}")},
                    {"text": L("  限时特惠"), "text_color": L("{255,70,60,1}"), "text_font": L("{16}")}]},
        {"component_type": "cms_strikeLabel", "tag": L(2004), "add_totag": L(2002), "rect": rect(6, 22, 60, 14),
         "text": "cms.ret.1.content.value.0.market_price", "digits_num": L(2), "add_head": L("¥"),
         "text_color": L("#999999"), "text_font": L("{16}")},
        {"component_type": "sdk_label", "tag": L(2005), "add_totag": L(2002), "rect": rect(70, 20, 100, 18),
         "text": "plugin.getPriceValueInCompo166:cms.ret.1.content.value.0", "digits_num": L(2),
         "add_head": L("¥"), "text_color": L("{255,70,60,1}"), "text_font": L("{24,b}")},
        {"component_type": "cms_button", "tag": L(2006), "add_totag": L(2002), "rect": rect(290, 10, 80, 26),
         "title": L("立即抢购"), "title_color": L("#FFFFFF"), "title_color_sel": L("#FFD0D0"), "title_font": L("{20,b}"),
         "nomal_color": L("{255,70,60,1}"), "selct_color": L("{200,40,30,1}"),
         "link_url": "cms.ret.1.content.value.0.link_url"},
        {"component_type": "cms_button", "tag": L(2007), "add_totag": L(2002), "rect": rect(200, 10, 80, 26),
         "image_url": "cms.ret.1.content.value.0.btn_img", "is_roundrect": L(1),
         "link_url": L("cms://page_id=2802")},
        {"component_type": "cms_activitybutton", "tag": L(2008), "add_totag": L(2002), "rect": rect(176, 17, 12, 12),
         "image": L("refresh.png"), "bg_color": L("{60,60,60,1}"), "link_url": L("local_refresh://")},
        # A dashed line, then a block of pictures from the data (the fourth through a plug-in that
        # would put the placeholder in place of a missing picture).
        {"component_type": "cms_specialLineView", "tag": L(2009), "add_totag": L(2000), "depen_totag": L(2002),
         "rect": rect(0, 0, W, 2), "style": L(1), "bg_color": L("#CCCCCC")},
        {"component_type": "cms_subview", "tag": L(2010), "add_totag": L(2000), "depen_totag": L(2009),
         "rect": rect(8, 0, 379.833, 60), "data_source": "cms.ret.2.content", "source_depen": "cms.ret.2.content.value",
         "compo_templete": {"layoutInfo": [
             {"component_type": "cms_imageview", "tag": L(3000 + i), "rect": rect(4 + i * 94, 4, 88, 52),
              "image_url": "plugin.getImgUrl:cms.value.%d.img_url" % i if i == 3 else "cms.value.%d.img_url" % i,
              "corner_radius": L(6), "link_url": "cms.value.%d.link_url" % i} for i in range(4)]}},
        # A bar made from a nested template.
        {"component_type": "cms_navigationbar", "tag": L(2011), "add_totag": L(2000), "depen_totag": L(2010),
         "rect": rect(0, 0, W, 20), "bg_color": L("#3C3C3C"),
         "compo_templete": {"layoutInfo": [
             {"component_type": "sdk_label", "rect": rect(8, 0, 200, 20), "text": "cms.ret.3.content.value.0.title",
              "text_color": L("#FFFFFF"), "text_font": L("{20,b}")},
             {"component_type": "cms_button", "rect": rect(320, 2, 68, 16), "title": L("全部 >"),
              "title_color": L("#FFFFFF"), "title_font": L("{16}"), "link_url": "cms.ret.3.content.value.0.link_url"}]}},
        {"component_type": "sdk_textview", "tag": L(2012), "add_totag": L(2000), "depen_totag": L(2011),
         "rect": rect(8, 0, 379.833, 34), "text": "cms.ret.3.content.value.0.desc", "text_color": L("#555555"),
         "text_font": L("{17}"), "scroll_enable": L(0), "bg_color": L("#FFFFFF")},
        # A block whose data is empty: collapsed to nothing.
        {"component_type": "cms_subview", "tag": L(2013), "add_totag": L(2000), "depen_totag": L(2012),
         "rect": rect(0, 0, W, 30), "source_depen": "cms.ret.4.content.value",
         "compo_templete": {"layoutInfo": [
             {"component_type": "sdk_label", "rect": rect(8, 0, 200, 30), "text": L("不应出现")}]}},
        # A web page inside a clipping block (on the tablet the page keeps its size in points).
        {"component_type": "cms_subview", "tag": L(2014), "add_totag": L(2000), "depen_totag": L(2013),
         "rect": rect(8, 4, 379.833, 90), "bg_color": L("#FFFFFF"),
         "compo_templete": {"layoutInfo": [
             {"component_type": "cms_webview", "tag": L(3101), "rect": rect(0, 0, 911.6, 216),
              "web_url": "cms.ret.5.content.value.0.url"}]}},
    ]
    ret = [
        comp(0, [{"brand_url": "{{base}}/images/tpl_brand.jpg", "link_url": "cms://page_id=2802"}]),
        comp(0, [{"title": "青花瓷茶具六件套", "market_price": "399.5", "sale_price": "299.00",
                  "yb_kill_price": "199.00", "apply_id": "88", "link_url": "product://pid=1001",
                  "btn_img": "{{base}}/images/tpl_button.png"}]),
        comp(0, [{"img_url": "{{base}}/images/tpl_pic_%d.jpg" % i, "link_url": "product://pid=100%d" % (i + 1)}
                 for i in range(4)]),
        comp(0, [{"title": "更多好物", "link_url": "cms://page_id=2802",
                  "desc": "每天十点上新，精选好物限时特惠。点击图片查看商品详情，下拉页面刷新。"}]),
        comp(0, []),
        comp(0, [{"url": "{{base}}/h5/cms_h5_promo.html"}]),
    ]
    ret[0]["component_id"] = "801"
    for c in ret[1:]:
        c["component_id"] = "802"
    return page(2801, "模板专题", ret, {"layoutInfo": layout})


# ---- 2802: the data-driven template -------------------------------------------------------

def data_driven_page():
    picture = {"component_type": "cms_subview", "tag": L("%ld"), "add_totag": L("%ld"), "depen_totag": L("%ld"),
               "data_source": "cms.ret.%ld", "rect": rect(0, 0, W, 70),
               "compo_templete": {"layoutInfo": [
                   {"component_type": "cms_imageview", "rect": rect(0, 0, W, 66), "image_url": "cms.content.value.0.img_url",
                    "link_url": "cms.content.value.0.link_url"}]}}
    grid = {"component_type": "cms_subview", "tag": L("%ld"), "add_totag": L("%ld"), "depen_totag": L("%ld"),
            "data_source": "cms.ret.%ld", "rect": rect(0, 0, W, 64), "bg_color": L("#FFFFFF"),
            "source_depen": "cms.ret.%ld.content.value",
            "compo_templete": {"layoutInfo": [
                {"component_type": "cms_imageview", "rect": rect(6 + i * 97, 4, 91, 56),
                 "image_url": "cms.content.value.%d.img_url" % i, "link_url": "cms.content.value.%d.link_url" % i}
                for i in range(4)]}}
    templete = {"templete_info": {"drive_mode": "data_drive"},
                "component_templetes": {"801": picture, "802+grid": grid}}
    ret = [
        comp(801, [{"img_url": "{{base}}/images/tpl_banner.jpg", "link_url": "cms://page_id=2801"}]),
        comp(803, [{"title": "好物推荐", "link_url": "cms://page_id=2801"}]),
        comp(802, [{"img_url": "{{base}}/images/tpl_pic_%d.jpg" % i, "link_url": "product://pid=100%d" % (i + 1)}
                   for i in range(4)], {"model_name": "grid"}),
        comp(999, [{"title": "没有模板的组件"}]),
        comp(804, [{"desc": "数据驱动的模板页：画布和组件模板按组件编号选出，没有模板的组件略过。"}]),
    ]
    return page(2802, "数据驱动专题", ret, templete)


def html_page():
    html = ("<html><head><meta charset=\"utf-8\"></head><body>"
            "<h2>新人专享</h2><p>注册即送优惠券，全场满两百元包邮。</p>"
            "<p><a href=\"product://pid=1001\">青花瓷茶具六件套</a></p>"
            "<p><a href=\"cms://page_id=2801\">模板专题</a></p>"
            "<p><a href=\"{{base}}/h5/cms_h5_promo.html\">活动页面</a></p></body></html>")
    return page(2803, "新人专享", [comp(18, [{"html": html, "url": ""}])])


def h5_page(page_id, base):
    return page(page_id, "H5活动", [comp(190, [{"h5_url": base + "/h5/cms_h5_promo.html"}])])


def url_page():
    return page(2806, "活动网页", [comp(18, [{"html": "", "url": "{{base}}/h5/cms_h5_promo.html"}])])


# ---- 2807: the list components -----------------------------------------------------------

PRODUCTS = [("1001", "青花瓷茶具六件套", "268.00", "4.5"), ("1002", "羊毛混纺围巾", "129.00", "4.8"),
            ("1003", "无线降噪耳机", "899.00", "3.7"), ("1004", "不锈钢保温杯 500ml", "79.00", "5"),
            ("1005", "纯棉四件套", "359.00", "4.2"), ("1006", "儿童益智积木", "149.00", "3.3"),
            ("1007", "智能手环", "199.00", "4"), ("1008", "真皮男士钱包", "239.00", "2.5"),
            ("1009", "有机五常大米 5kg", "88.00", "4.9"), ("1010", "手冲咖啡壶套装", "189.00", "4.6")]


def title_label(tag, depen, text):
    return {"component_type": "sdk_label", "tag": L(tag), "add_totag": L(2000), "depen_totag": L(depen),
            "rect": rect(5, 0, 200, 16), "text": L(text), "text_color": L("#333333"), "text_font": L("{18,b}")}


def lists_page():
    timer = {"component_type": "cms_timerlabel", "add_totag": L(2103)}
    layout = [
        {"component_type": "cms_scrollview", "tag": L(2000), "rect": rect(0, 0, W, 291.25), "bg_color": L("#F2F2F2")},
        {"component_type": "cms_circleimageview", "tag": L(2101), "add_totag": L(2000), "rect": rect(0, 0, W, 80),
         "data_source": "cms.ret.0.content.value", "index_enable": L(1), "pagectr_alignment": L("right")},
        {"component_type": "cms_hornview", "tag": L(2102), "add_totag": L(2000), "depen_totag": L(2101),
         "rect": rect(0, 0, W, 14), "bg_color": L("#FFFFFF"), "data_source": "cms.ret.1.content.value"},
        {"component_type": "sdk_view", "tag": L(2103), "add_totag": L(2000), "depen_totag": L(2102),
         "rect": rect(0, 2, W, 16), "bg_color": L("#FFF6F0")},
        {"component_type": "sdk_label", "add_totag": L(2103), "rect": rect(5, 0, 40, 16), "text": L("限时抢购"),
         "text_color": L("{255,70,60,1}"), "text_font": L("{16,b}")},
        dict(timer, rect=rect(45, 1, 110, 14), style=L(0), advance_date="cms.ret.2.content.value.0.end_time"),
        dict(timer, rect=rect(160, 4, 40, 8), style=L(1), advance_date="cms.ret.2.content.value.0.end_time"),
        dict(timer, rect=rect(210, 2, 50, 12), style=L(2), advance_date="cms.ret.2.content.value.0.end_time"),
        {"component_type": "sdk_label", "add_totag": L(2103), "rect": rect(270, 0, 40, 16), "text": L("已结束"),
         "text_color": L("#999999"), "text_font": L("{14}")},
        dict(timer, rect=rect(300, 4, 40, 8), style=L(1), advance_date="cms.ret.2.content.value.1.end_time"),
        title_label(2104, 2103, "精选好物"),
        {"component_type": "cms_tilesview", "tag": L(2105), "add_totag": L(2000), "depen_totag": L(2104),
         "rect": rect(0, 0, W, 10), "offsets": L("{12,6,12,12,10}"), "data_source": "cms.ret.3.content.value",
         "data_range": L("{0,8}"),
         "tile_templete": {"component_type": "cms_subview", "rect": rect(0, 0, 91, 118), "bg_color": L("#FFFFFF"),
                           "compo_templete": {"layoutInfo": [
                               {"component_type": "cms_imageview", "rect": rect(4, 4, 83, 83), "image_url": "cms.img_url",
                                "link_url": "cms.link_url"},
                               {"component_type": "sdk_label", "rect": rect(4, 89, 83, 10), "text": "cms.name",
                                "text_color": L("#333333"), "text_font": L("{14}")},
                               {"component_type": "sdk_label", "rect": rect(4, 100, 40, 12), "text": "cms.price",
                                "add_head": L("¥"), "text_color": L("{255,70,60,1}"), "text_font": L("{16,b}")},
                               {"component_type": "cms_starview", "rect": rect(46, 103, 40, 8), "star": "cms.score"}]}}},
        title_label(2106, 2105, "为你推荐"),
        {"component_type": "cms_horiztilesview", "tag": L(2107), "add_totag": L(2000), "depen_totag": L(2106),
         "rect": rect(0, 0, W, 60), "offsets": L("{12,4,10}"), "bg_color": L("#FFFFFF"),
         "data_source": "cms.ret.4.content.value",
         "tile_templete": {"component_type": "cms_subview", "rect": rect(0, 0, 50, 54),
                           "compo_templete": {"layoutInfo": [
                               {"component_type": "cms_imageview", "rect": rect(3, 2, 44, 40), "image_url": "cms.img_url",
                                "link_url": "cms.link_url", "corner_radius": L(4)},
                               {"component_type": "sdk_label", "rect": rect(0, 43, 50, 10), "text": "cms.name",
                                "alignment": L("center"), "text_color": L("#555555"), "text_font": L("{13}")}]}}},
        title_label(2108, 2107, "逛分类"),
        {"component_type": "cms_iconsview", "tag": L(2109), "add_totag": L(2000), "depen_totag": L(2108),
         "rect": rect(0, 0, W, 52), "offsets": L("{10,4,22.5}"), "bg_color": L("#FFFFFF"),
         "data_source": "cms.ret.5.content.value",
         "tile_templete": {"component_type": "cms_subview", "rect": rect(0, 0, 75, 40),
                           "compo_templete": {"layoutInfo": [
                               {"component_type": "cms_imageview", "rect": rect(22, 0, 31, 28), "image_url": "cms.img_url",
                                "link_url": "cms.link_url", "is_roundrect": L(1)},
                               {"component_type": "sdk_label", "rect": rect(0, 29, 75, 10), "text": "cms.name",
                                "alignment": L("center"), "text_color": L("#333333"), "text_font": L("{14}")}]}}},
        title_label(2110, 2109, "领券中心"),
        {"component_type": "cms_tilesview", "tag": L(2111), "add_totag": L(2000), "depen_totag": L(2110),
         "rect": rect(0, 0, W, 78), "offsets": L("{20,8,20,10,8}"), "data_source": "cms.ret.6.content.value",
         "tile_templete": {"component_type": "cms_couponview", "rect": rect(0, 0, 120.833, 33.333)}},
    ]
    banner = [{"img_url": "{{base}}/images/tpl_banner.jpg", "link_url": "cms://page_id=2801"},
              {"img_url": "{{base}}/images/tpl_brand.jpg", "page_id": "2802"},
              {"img_url": "{{base}}/images/p1003_800.jpg", "link_url": "product://pid=1003"},
              {"link_url": "product://pid=1004"}]
    headlines = [{"link_word": "新人专享：注册即送 50 元优惠券", "link_url": "cms://page_id=2803"},
                 {"link_word": "青花瓷茶具六件套今日直降一百元", "link_url": "product://pid=1001"},
                 {"link_word": "全场满两百元包邮（无链接的公告）"}]
    ends = [{"end_time": "{{now+93784}}"}, {"end_time": "{{now-600}}"}]
    products = [{"img_url": "{{base}}/images/p%s_160.jpg" % pid, "name": name, "price": price, "score": score,
                 "link_url": "product://pid=%s" % pid} for pid, name, price, score in PRODUCTS]
    icons = [{"img_url": "{{base}}/images/p%s_160.jpg" % pid, "name": name[:4], "link_url": "product://pid=%s" % pid}
             for pid, name, _, _ in PRODUCTS[:9]]
    coupons = [{"apply_id": str(501 + i), "coupon_money": money, "coupon_type_msg": kind, "consume_yb": "",
                "coupon_name": name, "begin_date": "2026-12-01 00:00:00", "end_date": end}
               for i, (money, kind, name, end) in enumerate([
                   ("50.00", "满299可用", "家居馆通用券", "2026-12-31 23:59:59"),
                   ("20.00", "满99可用", "茶具专场券", "2027-01-15 23:59:59"),
                   ("100.00", "满999可用", "数码影音券", "2027-01-31 23:59:59"),
                   ("10.00", "无门槛", "新人专享券", "2027-02-28 23:59:59"),
                   ("30.00", "满199可用", "食品生鲜券", "2027-01-07 23:59:59")])]
    ret = [comp(811, banner), comp(812, headlines), comp(813, ends), comp(814, products), comp(814, products),
           comp(815, icons), comp(816, coupons)]
    return page(2807, "列表组件专题", ret, {"layoutInfo": layout})


def book_page():
    html = ("<html><head><meta charset=\"utf-8\"></head><body style=\"font-family:sans-serif;padding:24px\">"
            "<h2>读书频道</h2><p>本周好书：《茶经》新注本，配青花瓷茶具阅读更有味道。</p>"
            "<p><a href=\"product://pid=1001\">青花瓷茶具六件套</a></p></body></html>")
    return page(13031, "读书", [comp(18, {"html": html})])


PICTURES = {
    "tpl_brand": {"width": 1900, "height": 120, "label": "品牌日 · 全场五折起"},
    "tpl_button": {"width": 192, "height": 62, "label": "更多专题"},
    "tpl_banner": {"width": 1900, "height": 316, "label": "数据驱动专题"},
    "tpl_pic_0": {"width": 300, "height": 180, "label": "茶具"},
    "tpl_pic_1": {"width": 300, "height": 180, "label": "围巾"},
    "tpl_pic_2": {"width": 300, "height": 180, "label": "耳机"},
    "tpl_pic_3": {"width": 300, "height": 180, "label": "保温杯"},
}


def main():
    pages = {2801: formal_page(), 2802: data_driven_page(), 2803: html_page(),
             2804: h5_page(2804, "{{base}}"), 2805: h5_page(2805, "{{foreign_base}}"), 2806: url_page(),
             2807: lists_page(), 13031: book_page()}
    for pid, data in pages.items():
        with open(os.path.join(HERE, "page_%d.json" % pid), "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False, indent=1)
            f.write("\n")
    images_path = os.path.join(HERE, "..", "images.json")
    with open(images_path, encoding="utf-8") as f:
        images = json.load(f)
    images = {k: v for k, v in images.items() if not k.startswith("tpl_")}
    images.update(PICTURES)
    with open(images_path, "w", encoding="utf-8") as f:
        json.dump(images, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
